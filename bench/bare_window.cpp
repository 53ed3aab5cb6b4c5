// The floor of a program's start-up: one titled window of a given size,
// shown at once. Arguments: title, width, height (pixels).
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(argv[1]));
    window.resize(QString(argv[2]).toInt(), QString(argv[3]).toInt());
    window.show();
    return app.exec();
}
