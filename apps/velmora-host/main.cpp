// Stands in for the suite's host program: one visible top-level window
// titled exactly "Velmora", shown until the user closes it.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Velmora"));
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("Velmora"), &window);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    window.resize(360, 160);
    window.show();
    return app.exec();
}
