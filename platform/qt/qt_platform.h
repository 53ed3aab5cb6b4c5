#pragma once
#include <memory>
#include <string>

#include "platform/forms/platform.h"
#include "platform/qt/renderer.h"
#include "platform/vb/clock.h"

class QObject;
class QPrinter;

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
    void setMousePointer(int pointer) override;
    int mousePointer() const override { return pointer_; }
    void clipboardClear() override;
    void clipboardSetText(const std::string& text) override;
    std::string clipboardGetText() override;
    void showHelpContents(const std::string& helpFile) override;
    void showHelpTopic(const std::string& helpFile, int topic) override;
    const vb::Clock& clock() const override { return clock_; }
    // The default printer, or the PDF file set by printToPdf. RuntimeError
    // 482 when the system has no printer.
    draw::Surface& printer() override;
    int systemTextWidth(const std::string& text) const override;
    // From now on printer() draws into this PDF file instead ("" = the
    // system's printer again).
    void printToPdf(const std::string& path);

    // The form host: real windows through the Renderer, modal loops as the
    // dialogs' own event loops.
    void doEvents() override;
    // Outside any event (a timer, the start-up) the move runs as soon as
    // the event loop is back, not at some later key press.
    void postFocusNext() override;

protected:
    void presentForm(forms::Form& form) override;
    void runModal(forms::Form& form) override;
    void dismissForm(forms::Form& form) override;

private:
    Renderer renderer_;
    const vb::Clock& clock_;
    int pointer_ = forms::vbDefault;
    std::string pdfPath_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PainterSurface> surface_;
    // Owns the pending timers, so that none outlives this object.
    std::unique_ptr<QObject> timers_;
};

}  // namespace qtui
