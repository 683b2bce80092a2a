#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("Vireluma 1.0");
    w.resize(900, 650);
    w.show();
    return app.exec();
}
