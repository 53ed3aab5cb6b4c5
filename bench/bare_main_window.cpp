// The floor of decl938's start-up doing the same visible work by Qt's
// shortest path: a main window of the same size with the same menu titles,
// toolbar pictures, background picture, status texts and window icon.
// Arguments: title, width, height (pixels), folder of the pictures.
#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 5) return 2;
    const QString pictures = QString::fromUtf8(argv[4]) + '/';
    app.setWindowIcon(QIcon(pictures + "icono.svg"));
    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8(argv[1]));
    window.resize(QString(argv[2]).toInt(), QString(argv[3]).toInt());
    for (const char* title : {"&Declaraciones", "Declaraciones &Enviadas", "&Consultas", "&Ayuda"})
        window.menuBar()->addMenu(QString::fromUtf8(title));
    QToolBar* tools = window.addToolBar(QString());
    tools->setIconSize({16, 16});
    for (const char* name : {"nueva", "modificar", "eliminar", "imprimir", "salir", "orden", "ayuda"})
        tools->addAction(QIcon(pictures + name + ".svg"), QString::fromUtf8(name));
    auto* background = new QLabel;
    QImageReader reader(pictures + "fondo.svg");
    reader.setScaledSize({640, 393});
    background->setPixmap(QPixmap::fromImage(reader.read()));
    window.setCentralWidget(background);
    for (const char* text : {"RUC:", "", "Periodo: 2000", "Formulario: 0938"})
        window.statusBar()->addWidget(new QLabel(QString::fromUtf8(text)), 1);
    window.show();
    return app.exec();
}
