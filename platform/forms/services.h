#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/forms/msg_box.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"

namespace vb { class Clock; }
namespace files { class PendingFolderHandle; }
namespace draw { class Surface; }

namespace forms {

// The services a program has outside its forms, one interface each, so that
// a program offers those it uses and nothing else: the receipt program has
// message boxes and a clock; a program with windows has them all (Services).

// Message boxes, and the program's title that untitled ones carry.
class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows a message box and returns the button chosen. Closing the box
    // without a choice answers Cancel where the set has it (OK for vbOKOnly).
    // An empty title stands for the program's own title (appTitle()).
    virtual MsgBoxResult msgBox(const std::string& prompt, int style = vbOKOnly,
                                const std::string& title = "") = 0;
    // The short sound of refused input.
    virtual void beep() {}
    // The program's title (App.Title).
    void setAppTitle(const std::string& title) { appTitle_ = title; }
    const std::string& appTitle() const { return appTitle_; }

private:
    std::string appTitle_;
};

// The global mouse pointer (Screen.MousePointer): vbDefault or vbHourglass.
class PointerService {
public:
    virtual ~PointerService() = default;
    virtual void setMousePointer(int pointer) = 0;
    virtual int mousePointer() const = 0;
};

// The system clipboard's text.
class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual void clipboardClear() = 0;
    virtual void clipboardSetText(const std::string& text) = 0;
    virtual std::string clipboardGetText() = 0;
};

// The help viewer and the program's help file (App.HelpFile); F1 opens it at
// the topic of the focused control, its containers or the form.
class HelpService {
public:
    virtual ~HelpService() = default;
    void setHelpFile(const std::string& path) { helpFile_ = path; }
    const std::string& helpFile() const { return helpFile_; }
    // Opens the help file at its contents, or at a topic number.
    virtual void showHelpContents(const std::string& helpFile) = 0;
    virtual void showHelpTopic(const std::string& helpFile, int topic) = 0;

private:
    std::string helpFile_;
};

// The system printer as a drawing surface.
class PrinterService {
public:
    virtual ~PrinterService() = default;
    // RuntimeError 484 when there is no printer or it cannot be reached, 482
    // when the printer itself fails.
    virtual draw::Surface& printer() = 0;
    // Names the next document printed (the printer's job; a PDF file's
    // name where printing goes to files). A report's document is named by
    // `waitingName` too: where printing goes to files, its file is written
    // through `waitingFolder`, the open pending folder of the folder of
    // documents, under that name and waits there for its report to be kept
    // (core/pending_reports.h); without that folder (it could not be used)
    // the document fails with `waitingFolderError`, which names what could
    // not be used. Nothing by default.
    virtual void setPrintJobName(const std::string& /*name*/, const std::string& /*waitingName*/,
                                 std::shared_ptr<const files::PendingFolderHandle> /*waitingFolder*/,
                                 std::optional<files::FileError> /*waitingFolderError*/ = std::nullopt) {}
    // The folder where printed documents become files, "" where they go to
    // a printer. "" by default.
    virtual std::string documentFolder() const { return ""; }
    // The suite's report folder, once known: a folder of documents of its
    // group may be another user's (files::JudgeDocumentFolder). Nothing by default.
    virtual void setReportFolder(const std::string& /*folder*/) {}
    // Takes back the document ended last, where that can be done: a PDF
    // file is removed; a job the printer took cannot be recalled. For a run
    // that failed after its document ended. Nothing by default.
    virtual void withdrawLastDocument() {}
};

// "Today" and "now".
class ClockService {
public:
    virtual ~ClockService() = default;
    virtual const vb::Clock& clock() const = 0;
};

// Text measured in the system's variable-pitch font (the original measured
// the average character width with it).
class TextWidthService {
public:
    virtual ~TextWidthService() = default;
    // Width in pixels. The default counts 6 pixels a character; the Qt
    // platform measures.
    virtual int systemTextWidth(const std::string& text) const;
};

// Every service: what a program with windows offers.
class Services : public MessageService,
                 public PointerService,
                 public ClipboardService,
                 public HelpService,
                 public PrinterService,
                 public ClockService,
                 public TextWidthService {};

}  // namespace forms
