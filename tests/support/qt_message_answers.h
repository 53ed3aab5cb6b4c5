#pragma once
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "tests/support/qt_test_app.h"

namespace qttest {

// Answers the message boxes that come up while it lives as a user at the
// keyboard does: the key `keyFor` gives for the box's text (Enter, the
// default button, unless told otherwise) pressed on the box. Keeps the texts
// in the order they came.
class MessageAnswers {
public:
    explicit MessageAnswers(std::function<Qt::Key(const std::string&)> keyFor = nullptr)
        : keyFor_(std::move(keyFor)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    // A button's letter clicks a moment later: the box is
                    // answered once.
                    if (box == answered_) continue;
                    answered_ = box;
                    const std::string text = box->text().toStdString();
                    texts.push_back(text);
                    QTest::keyClick(box, keyFor_ ? keyFor_(text) : Qt::Key_Return);
                    return;
                }
        });
        poll_.start(20);
    }
    MessageAnswers(const MessageAnswers&) = delete;
    MessageAnswers& operator=(const MessageAnswers&) = delete;

    std::vector<std::string> texts;

private:
    MessagesAnsweredByTheTest answeredHere_;
    std::function<Qt::Key(const std::string&)> keyFor_;
    QTimer poll_;
    QPointer<QMessageBox> answered_;
};

// A question still up after `ms` is answered "Sí", which is not what the
// test typed: its key was lost, and the test goes on to say so.
class YesIfStillUp {
public:
    explicit YesIfStillUp(int ms) {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == QStringLiteral("&Sí")) b->click();
        });
        timer_.start(ms);
    }
    void stop() { timer_.stop(); }

private:
    QTimer timer_;
};

}  // namespace qttest
