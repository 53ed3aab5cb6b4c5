#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/forms/platform.h"
#include "platform/qt/renderer.h"
#include "platform/vb/clock.h"
#include "platform/files/shared_files.h"
#include "platform/files/temporary_file.h"

class QObject;
class QPrinter;
class QFile;
class QPdfWriter;
class QWidget;

namespace qtui {

class PainterSurface;

// The services of the model on a real desktop: Qt message boxes, the wait
// cursor, the system clipboard, real windows through the Renderer, the help
// viewer of the desktop and the system's default printer (or a PDF file).
// Needs a QApplication; a program makes one, then installs this object as
// its forms::Platform (core::AppState::platform).
class QtPlatform : public forms::Platform {
public:
    QtPlatform();
    explicit QtPlatform(const vb::Clock& clock);
    ~QtPlatform() override;

    Renderer& renderer() { return renderer_; }

    // The services.
    forms::MsgBoxResult msgBox(const std::string& prompt, int style = forms::vbOKOnly,
                               const std::string& title = "") override;
    void beep() override;
    void setMousePointer(int pointer) override;
    int mousePointer() const override { return pointer_; }
    void clipboardClear() override;
    void clipboardSetText(const std::string& text) override;
    std::string clipboardGetText() override;
    void showHelpContents(const std::string& helpFile) override;
    void showHelpTopic(const std::string& helpFile, int topic) override;
    const vb::Clock& clock() const override { return clock_; }
    // The default printer, or the PDF file or folder set by printToPdf /
    // printToPdfFolder. RuntimeError 484 when the system has no printer.
    draw::Surface& printer() override;
    // The next document's name: the printer's job name, and in folder mode
    // its file's name (".pdf" added); a report's document waits in the
    // folder's pending folder as `waitingName`. Used by one document only.
    void setPrintJobName(const std::string& name, const std::string& waitingName,
                         std::shared_ptr<const files::PendingFolderHandle> waitingFolder,
                         std::optional<files::FileError> waitingFolderError = std::nullopt) override;
    // Removes the PDF file of the last document ended.
    void withdrawLastDocument() override;
    // The folder set by printToPdfFolder, "" otherwise.
    std::string documentFolder() const override;
    // Holds the report folder opened as an entry of the shared system folder:
    // its group is read on that descriptor at each print.
    void setReportFolder(const std::string& folder) override;
    int systemTextWidth(const std::string& text) const override;

    // The form host: real windows through the Renderer, modal loops as the
    // dialogs' own event loops.
    void doEvents() override;
    // Outside any event (a timer, the start-up) the move runs as soon as
    // the event loop is back, not at some later key press.
    void postFocusNext() override;

    // From now on printer() draws into this PDF file instead ("" = the
    // system's printer again).
    void printToPdf(const std::string& path);
    // From now on each document printed is a PDF file of its own (A4, 0.5 cm
    // margins) in this folder, created when missing (where no other user's
    // link leads), and used only while it is the user's, root's or of the
    // report folder's group (files::JudgeDocumentFolder): named by its job name,
    // else "documento"; a name in use gets "-2", "-3"... so that no file is
    // ever overwritten. A document dropped by abortDoc leaves no file; one
    // is written under a hidden temporary name in the folder's pending
    // folder and put in place at its end, and a file that could not be
    // written whole is a files::FileError there. A named document (a report's)
    // ends in the pending folder under its waiting name, where its report's
    // keeping finds it (core/pending_reports.h).
    void printToPdfFolder(const std::string& folder);
    // The file the last document in folder mode went to ("" before any).
    const std::string& lastPdfFile() const { return pdfFile_; }

protected:
    void presentForm(forms::Form& form) override;
    void runModal(forms::Form& form) override;
    void presentModal(forms::Form& form) override;
    void dismissForm(forms::Form& form) override;

private:
    Renderer renderer_;
    const vb::Clock& clock_;
    int pointer_ = forms::vbDefault;
    // The window a message box belongs to.
    QWidget* messageOwner() const;
    void makePrinter();
    void documentStarting();
    void documentEnded(bool aborted);
    // Where the document should be: its own name, or its folder's first name
    // for it (a report's, by its number).
    std::string documentTarget() const;
    // A document that could not be written whole, lost with the disk's failure.
    [[noreturn]] void documentNotWritten(const files::TemporaryFile& temporary) const;
    // documentStarting's work: the document's name and, printing to PDF,
    // the file it is written to.
    void beginDocumentFile();
    // Drops the file of a document that did not begin (its temporary goes).
    void dropDocumentFile();
    // Forgets the name, waiting name and folder set for the next document.
    void forgetJob();
    std::string pdfPath_;
    std::string pdfFolder_;
    std::string reportFolder_;        // the suite's report folder, whose group may own pdfFolder_
    files::UniqueFd reportFolderFd_;  // that folder, held once it could be opened
    std::string pdfFile_;
    std::optional<files::TemporaryFile> pdfTemporary_;  // the file the document being printed is written to
    std::unique_ptr<QFile> pdfDevice_;               // that file's descriptor, as the writer writes it
    std::unique_ptr<QPdfWriter> pdfWriter_;          // draws the document into it
    // Where a report's document is written, and where the last one waits.
    std::shared_ptr<const files::PendingFolderHandle> waitingFolder_, lastWaitingFolder_;
    std::optional<files::FileError> waitingFolderError_;  // why the report's document has no folder to wait in
    std::string pdfStem_;        // its name in the folder, without ".pdf"
    bool pdfWaiting_ = false;    // a report's document, written into the pending folder
    bool pdfFileWaits_ = false;  // pdfFile_ lies in the pending folder
    std::string pdfWaitingName_;  // its name there, when it does
    files::PlacedFile placedPdf_;   // pdfFile_ in its folder, when it does not wait
    std::string jobName_;
    std::string waitingName_;    // a report's document's name in the pending folder
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PainterSurface> surface_;
    // Owns the pending timers, so that none outlives this object.
    std::unique_ptr<QObject> timers_;
};

}  // namespace qtui
