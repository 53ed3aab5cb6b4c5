#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "platform/desktop/help_viewer.h"
#include "platform/forms/form.h"
#include "platform/qt/message_box.h"
#include "platform/qt/modal_run.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/typed_ahead.h"
#include "platform/qt/units.h"
#include "platform/files/file_words.h"
#include "platform/files/document_folder.h"
#include "platform/files/file_table.h"
#include "platform/files/folder_group.h"
#include "platform/files/paths.h"
#include "platform/files/pending_folder.h"
#include "platform/files/temporary_file.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"

namespace qtui {

QtPlatform::QtPlatform() : QtPlatform(vb::systemClock()) {}

QtPlatform::QtPlatform(const vb::Clock& clock) : clock_(clock), timers_(std::make_unique<QObject>()) {
    // Keys typed ahead wait for the handler now running, and its own moves.
    renderer_.setHandlerDepth([this] { return eventDepth(); });
}

QtPlatform::~QtPlatform() {
    surface_.reset();
    printer_.reset();
    if (pointer_ == forms::vbHourglass) QGuiApplication::restoreOverrideCursor();
}

forms::MsgBoxResult QtPlatform::msgBox(const std::string& prompt, int style, const std::string& title) {
    QWidget* owner = messageOwner();
    MessageBox box(prompt, style, title.empty() ? appTitle() : title, owner);
    // The user must see the normal pointer over the question.
    bool waiting = pointer_ == forms::vbHourglass;
    if (waiting) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    {
        // Keys typed while the question opens answer it; those after the
        // answer wait until the window beneath has the focus back.
        TypedAhead& keys = renderer_.typedAhead();
        keys.opening(&box);
        TypedAhead::Running keysFollow(keys, &box);
        ModalRun run(windowBeneath(box, owner));
        box.exec();
    }
    if (waiting) QGuiApplication::restoreOverrideCursor();
    return box.answer();
}

QWidget* QtPlatform::messageOwner() const {
    // The topmost form on screen raised it (whatever window Qt thinks is
    // active, which may be none yet): the box is centred over that form.
    const auto& open = openForms();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (QWidget* w = renderer_.windowOf(**it); w && w->isVisible()) return w;
    return QApplication::activeWindow();
}

void QtPlatform::beep() { QApplication::beep(); }

void QtPlatform::setMousePointer(int pointer) {
    // One global setting, not a stack: the hourglass is on or off.
    bool wait = pointer == forms::vbHourglass;
    bool was = pointer_ == forms::vbHourglass;
    pointer_ = pointer;
    if (wait && !was) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (!wait && was) QGuiApplication::restoreOverrideCursor();
}

void QtPlatform::clipboardClear() { QGuiApplication::clipboard()->clear(); }

void QtPlatform::clipboardSetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(qs(text));
}

std::string QtPlatform::clipboardGetText() { return ss(QGuiApplication::clipboard()->text()); }

void QtPlatform::showHelpContents(const std::string& helpFile) { showHelpTopic(helpFile, 0); }

void QtPlatform::showHelpTopic(const std::string& helpFile, int topic) {
    const desktop::HelpOpening opening = desktop::openHelpFile(helpFile, topic);
    switch (opening.result) {
        case desktop::HelpResult::Opened: break;
        case desktop::HelpResult::Missing:
            msgBox("No se encuentra el archivo de ayuda " + helpFile, forms::vbExclamation, "Ayuda");
            break;
        case desktop::HelpResult::Unreadable:
            msgBox("No se puede abrir el archivo de ayuda " + helpFile + ": " + opening.cause, forms::vbExclamation,
                   "Ayuda");
            break;
        case desktop::HelpResult::NoCopy:
            msgBox("No se pudo copiar el archivo de ayuda " + helpFile + " en la carpeta " + opening.copyFolder +
                       ": " + vb::DescribeError(files::FileError::ofSystem(opening.error, opening.copyFolder, true)),
                   forms::vbExclamation, "Ayuda");
            break;
        case desktop::HelpResult::NoViewer:
            msgBox("No hay un programa para abrir el archivo de ayuda " + helpFile,
                   forms::vbExclamation, "Ayuda");
            break;
    }
}

void QtPlatform::printToPdf(const std::string& path) {
    surface_.reset();
    printer_.reset();
    pdfPath_ = path;
    pdfFolder_.clear();
}

void QtPlatform::printToPdfFolder(const std::string& folder) {
    surface_.reset();
    printer_.reset();
    pdfPath_.clear();
    pdfFolder_ = folder;
    // A folder that cannot be made or used shows at the first print, named.
    (void)files::MakeDocumentFolder(folder, std::nullopt);
}

std::string QtPlatform::documentFolder() const { return pdfFolder_; }

void QtPlatform::setReportFolder(const std::string& folder) {
    reportFolder_ = folder;
    reportFolderFd_ = files::OpenSharedFolder(folder);
}

void QtPlatform::setPrintJobName(const std::string& name, const std::string& waitingName,
                                 std::shared_ptr<const files::PendingFolderHandle> waitingFolder,
                                 std::optional<files::FileError> waitingFolderError) {
    jobName_ = name;
    waitingName_ = waitingName;
    waitingFolder_ = std::move(waitingFolder);
    waitingFolderError_ = std::move(waitingFolderError);
}

namespace {

// Whether a written PDF file is whole: it ends with its end-of-file marker.
bool wholePdf(int fd) {
    struct stat st{};
    if (::fstat(fd, &st) != 0) return false;
    const off_t tail = std::min<off_t>(st.st_size, 32);
    std::string end(static_cast<std::size_t>(tail), '\0');
    return ::pread(fd, end.data(), end.size(), st.st_size - tail) == tail && end.find("%%EOF") != std::string::npos;
}

// Why a PDF file could not be written whole: the writer tells no cause, so
// a full disk is told by the disk.
int pdfFailure(int fd) {
    struct statvfs fs{};
    return ::fstatvfs(fd, &fs) == 0 && fs.f_bavail == 0 ? ENOSPC : EIO;
}

// A document's file name in its folder: "documento.pdf", "documento-2.pdf", ...
std::string documentName(const std::string& stem, int n) { return files::NumberedName(stem, n, ".pdf"); }

}  // namespace

void QtPlatform::makePrinter() {
    if (pdfPath_.empty() && pdfFolder_.empty()) {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            auto names = QPrinterInfo::availablePrinterNames();
            // No printer installed is a printer that is not available (484),
            // not a failure of one that is there (482).
            if (names.isEmpty()) throw vb::RuntimeError(484);
            info = QPrinterInfo::printerInfo(names.front());
        }
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        if (!printer_->isValid()) {
            printer_.reset();
            throw vb::RuntimeError(484);
        }
        return;
    }
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    if (pdfFolder_.empty()) {
        printer_->setOutputFileName(qs(pdfPath_));
    } else {
        printer_->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    }
}

draw::Surface& QtPlatform::printer() {
    if (surface_) return *surface_;
    makePrinter();
    surface_ = std::make_unique<PainterSurface>(*printer_);
    surface_->documentStarting = [this] { documentStarting(); };
    surface_->documentEnded = [this](bool aborted) { documentEnded(aborted); };
    surface_->deviceFailed = [this] {
        // A PDF file that takes no more bytes is said as the disk's failure.
        if (pdfTemporary_) documentNotWritten(*pdfTemporary_);
    };
    return *surface_;
}

void QtPlatform::documentStarting() {
    try {
        beginDocumentFile();
    } catch (...) {
        // A document that could not begin is over: the next one starts
        // with no name, file or folder of this one.
        dropDocumentFile();
        forgetJob();
        throw;
    }
}

void QtPlatform::forgetJob() {
    jobName_.clear();
    waitingName_.clear();
    waitingFolder_.reset();
    waitingFolderError_.reset();
}

void QtPlatform::dropDocumentFile() {
    if (pdfWriter_) surface_->useDevice(*printer_);
    pdfWriter_.reset();
    pdfDevice_.reset();
    pdfTemporary_.reset();
}

void QtPlatform::beginDocumentFile() {
    const std::string name = jobName_.empty() ? "documento" : jobName_;
    printer_->setDocName(qs(name));
    pdfTemporary_.reset();
    pdfStem_ = name;
    pdfWaiting_ = false;
    if (pdfFolder_.empty() && pdfPath_.empty()) return;
    // A report's document waits for the report to be kept.
    pdfWaiting_ = !pdfFolder_.empty() && !waitingName_.empty();
    // The file is written under a temporary name and put in place whole
    // once the document has ended: no reader, and no run that dies, ever
    // leaves half a PDF under its name.
    if (pdfWaiting_ && !waitingFolder_) {
        // Its registration could not use the folder: why, as it found it.
        if (waitingFolderError_) throw *waitingFolderError_;
        throw files::FileError(75, files::PendingFolder(pdfFolder_));
    }
    if (pdfWaiting_)
        pdfTemporary_.emplace(*waitingFolder_, waitingName_, files::TemporaryFile::Place::Waiting);
    else if (pdfFolder_.empty())
        pdfTemporary_.emplace(pdfPath_);
    else {
        // Through the folder's pending folder, where a later run removes the
        // temporary of a print that died. A folder removed since the start
        // is made again, for the group as the start made it; one another
        // user chose or owns is not written in. The report folder's group
        // is read on the folder held (opened now when it could not be at
        // the start).
        if (!reportFolderFd_.valid()) reportFolderFd_ = files::OpenSharedFolder(reportFolder_);
        const std::optional<gid_t> suiteGroup = files::FolderGroup(reportFolderFd_.get());
        if (const files::DocumentFolder judged = files::MakeDocumentFolder(pdfFolder_, suiteGroup); !judged.accepted())
            throw files::FolderFailureOf(judged);
        const files::PendingFolderHandle folder(pdfFolder_);
        if (const files::FolderOutcome refused = files::RefusedDocumentFolder(pdfFolder_, folder.folderFd(), suiteGroup);
            !refused.ok())
            throw files::FolderFailureOf(refused);
        pdfTemporary_.emplace(folder, name + ".pdf", files::TemporaryFile::Place::InFolder);
    }
    // Written only through the descriptor that made the file, never through
    // its name, which someone else may take over while it is written.
    pdfDevice_ = std::make_unique<QFile>();
    if (!pdfDevice_->open(pdfTemporary_->fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        pdfTemporary_.reset();
        throw files::FileError(75, pdfFolder_.empty() ? pdfPath_ : pdfFolder_);
    }
    pdfWriter_ = std::make_unique<QPdfWriter>(pdfDevice_.get());
    pdfWriter_->setPdfVersion(printer_->pdfVersion());
    pdfWriter_->setResolution(printer_->resolution());
    pdfWriter_->setPageLayout(printer_->pageLayout());
    pdfWriter_->setTitle(qs(name));
    pdfWriter_->setCreator(printer_->creator());
    surface_->useDevice(*pdfWriter_);
}


std::string QtPlatform::documentTarget() const {
    return pdfFolder_.empty() ? pdfPath_ : files::InFolder(pdfFolder_, documentName(pdfStem_, 1));
}

void QtPlatform::documentNotWritten(const files::TemporaryFile& temporary) const {
    const int err = pdfFailure(temporary.fd());
    throw files::FileFateError(vb::SystemErrorNumber(err), documentTarget(), files::FileFate::lost(err));
}

void QtPlatform::documentEnded(bool aborted) {
    std::shared_ptr<const files::PendingFolderHandle> waitingFolder = std::move(waitingFolder_);
    forgetJob();
    std::optional<files::TemporaryFile> temporary = std::move(pdfTemporary_);
    pdfTemporary_.reset();
    if (!temporary) return;
    // The writer has written everything once the painter ended.
    surface_->useDevice(*printer_);
    pdfWriter_.reset();
    const bool flushed = pdfDevice_->flush();
    pdfDevice_.reset();
    // A dropped document leaves no file behind.
    if (aborted) return;
    if (!flushed || !wholePdf(temporary->fd())) documentNotWritten(*temporary);
    if (pdfFolder_.empty() || pdfWaiting_) {
        const files::FileFate placed = temporary->putInPlace();
        if (!placed.inPlace())
            throw files::FileFateError(vb::SystemErrorNumber(placed.error), temporary->targetPath(), placed);
        pdfFile_ = pdfFolder_.empty() ? pdfPath_ : temporary->targetPath();
        pdfFileWaits_ = pdfWaiting_;
        pdfWaitingName_ = pdfWaiting_ ? temporary->targetName() : std::string();
        placedPdf_ = pdfWaiting_ ? files::PlacedFile()
                                 : files::NotePlacedFile(temporary->targetFolderFd(), temporary->targetName(), temporary->fd());
        lastWaitingFolder_ = pdfWaiting_ ? std::move(waitingFolder) : nullptr;
        // In place, but its folder's names may not outlive a power loss.
        if (placed.error) throw files::FileFateError(vb::SystemErrorNumber(placed.error), pdfFile_, placed);
        return;
    }
    // In a folder: named by the job, and never over a file already there.
    const std::string stem = pdfStem_;
    for (int n = 1; n <= files::kNumberedNames; ++n) {
        const std::string name = documentName(stem, n);
        const files::FileFate placed = temporary->putInPlaceAs(name);
        if (placed.inPlace()) {
            pdfFile_ = files::InFolder(pdfFolder_, name);
            pdfFileWaits_ = false;
            placedPdf_ = files::NotePlacedFile(temporary->targetFolderFd(), name, temporary->fd());
            lastWaitingFolder_.reset();
            // In place, but its folder's names may not outlive a power loss.
            if (placed.error) throw files::FileFateError(vb::SystemErrorNumber(placed.error), pdfFile_, placed);
            return;
        }
        if (placed.error == EEXIST) continue;
        throw files::FileFateError(vb::SystemErrorNumber(placed.error), files::InFolder(pdfFolder_, name), placed);
    }
    // Every name taken: said as such, from the first to the last.
    throw files::FileFateError(vb::SystemErrorNumber(EEXIST),
                            documentTarget() + " … " + documentName(stem, files::kNumberedNames),
                            files::FileFate::lost(EEXIST));
}

void QtPlatform::withdrawLastDocument() {
    if (pdfFile_.empty()) return;
    if (pdfFileWaits_) {
        // Through the pending folder it was written into, never its path.
        if (lastWaitingFolder_) (void)lastWaitingFolder_->removeWaiting(pdfWaitingName_);
        lastWaitingFolder_.reset();
    } else {
        // Through the folder it was put in, and only while it still is the
        // file this run put there.
        (void)files::RemovePlacedFile(placedPdf_);
    }
    placedPdf_ = files::PlacedFile();
    pdfFile_.clear();
    pdfWaitingName_.clear();
}

int QtPlatform::systemTextWidth(const std::string& text) const {
    QFontMetrics fm(toQFont(forms::Font{}));
    return fm.horizontalAdvance(qs(text));
}

namespace {

// Keeps the windows' paint requests while DoEvents runs under a paint hold,
// and hands them back afterwards: the dirty regions stay as they were and
// are painted once, after the hold.
class HeldPaints : public QObject {
public:
    HeldPaints() { QCoreApplication::instance()->installEventFilter(this); }
    ~HeldPaints() override {
        QCoreApplication::instance()->removeEventFilter(this);
        for (const QPointer<QObject>& w : held_)
            if (w) QCoreApplication::postEvent(w, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::UpdateRequest || !o->isWidgetType()) return false;
        if (std::find(held_.begin(), held_.end(), o) == held_.end()) held_.emplace_back(o);
        return true;
    }

private:
    std::vector<QPointer<QObject>> held_;
};

}  // namespace

void QtPlatform::doEvents() {
    // A form closed by an event let through here is deleted only once the
    // handler that called DoEvents is over.
    Renderer::DisposalHold keep(renderer_);
    // Under a paint hold the windows take every event but the paint, which
    // comes once the hold is over.
    std::optional<HeldPaints> held;
    if (renderer_.paintHeld()) held.emplace();
    // Keys typed meanwhile wait for the handler to end (TypedAhead).
    QCoreApplication::processEvents();
    held.reset();
    forms::Platform::doEvents();
}

void QtPlatform::postFocusNext() {
    forms::Platform::postFocusNext();
    if (eventDepth() == 0) QTimer::singleShot(0, timers_.get(), [this] { runPosted(); });
}

void QtPlatform::presentForm(forms::Form& form) { renderer_.show(form); }

void QtPlatform::runModal(forms::Form& form) { renderer_.runModal(form); }

void QtPlatform::presentModal(forms::Form& form) { renderer_.showModal(form); }

void QtPlatform::dismissForm(forms::Form& form) { renderer_.dismiss(form); }

}  // namespace qtui
