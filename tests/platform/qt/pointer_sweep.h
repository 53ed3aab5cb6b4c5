#pragma once
// The pointer moved over every point of a form's window the way the window
// system delivers it, with every MouseMove the model fires recorded.
#ifndef QTEST_QPA_MOUSE_HANDLING
#define QTEST_QPA_MOUSE_HANDLING
#endif
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/qt/control_view.h"
#include "platform/qt/form_view.h"

namespace qttest {

// Takes over the MouseMove handlers of a form and its controls (the
// handlers' own work is not wanted here) and records what they are given.
class PointerLog {
public:
    struct Event {
        const forms::Control* control;  // nullptr: the form
        double x, y;                    // twips
    };
    explicit PointerLog(forms::Form& form) {
        form.MouseMove = [this](int, int, double x, double y) { events.push_back({nullptr, x, y}); };
        for (forms::Control* c : form.controls())
            c->MouseMove = [this, c](int, int, double x, double y) { events.push_back({c, x, y}); };
    }
    int seen(const forms::Control* c) const { return seen_.count(c) ? seen_.at(c) : 0; }
    int total() const {
        int n = 0;
        for (const auto& [c, k] : seen_) n += k;
        return n;
    }
    void count() {
        for (const Event& e : events) ++seen_[e.control];
    }
    std::vector<Event> events;

private:
    std::map<const forms::Control*, int> seen_;
};

inline std::string nameOf(const forms::Control* c) {
    if (!c) return "the form";
    return c->name() + (c->index() >= 0 ? "(" + std::to_string(c->index()) + ")" : "");
}

// Moves the pointer over the window's client area in steps of `step`
// pixels. Every move must reach the model at most once, and at the
// pointer's place inside the control (or form) named. Returns what was
// wrong, one line a point.
inline std::vector<std::string> sweepPointer(qtui::FormView& view, PointerLog& log, int step = 5) {
    std::vector<std::string> wrong;
    QWidget* window = view.window();
    QWidget* client = view.client();
    const qtui::Units& u = view.units();
    // Moves Qt still owes from where the pointer was before are not the sweep's.
    QTest::mouseMove(window, window->mapFromGlobal(client->mapToGlobal(QPoint(0, 0))));
    QApplication::processEvents();
    for (int y = 0; y < client->height(); y += step)
        for (int x = 0; x < client->width(); x += step) {
            const QPoint global = client->mapToGlobal(QPoint(x, y));
            log.events.clear();
            QTest::mouseMove(window, window->mapFromGlobal(global));
            log.count();
            const std::string at = "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
            if (log.events.size() > 1) {
                std::string names;
                for (const auto& e : log.events) names += " " + nameOf(e.control);
                wrong.push_back(at + std::to_string(log.events.size()) + " events:" + names);
            }
            for (const auto& e : log.events) {
                const qtui::ControlView* v = e.control ? view.viewOf(*e.control) : nullptr;
                const QWidget* w = e.control ? (v ? v->widget() : nullptr) : client;
                if (!w) {
                    wrong.push_back(at + nameOf(e.control) + " has no widget");
                    continue;
                }
                const QPoint local = w->mapFromGlobal(global);
                const double px = e.x / u.twipsF(1), py = e.y / u.twipsF(1);
                if (!w->rect().contains(local) || std::abs(px - local.x()) > 1 ||
                    std::abs(py - local.y()) > 1)
                    wrong.push_back(at + nameOf(e.control) + " at " + std::to_string(px) + "," +
                                    std::to_string(py) + " px, pointer at " +
                                    std::to_string(local.x()) + "," + std::to_string(local.y()));
            }
        }
    return wrong;
}

}  // namespace qttest
