// The floor under any start of a Qt Widgets program on this machine: a bare window showing one line of black
// text on white, started and timed by whole_process.sh like the program.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("<h1>Worksheet 1: Rivers and flooding, Rivers and flooding</h1>"));
    window.setStyleSheet(QStringLiteral("background: white; color: black;"));
    window.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
