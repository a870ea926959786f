// The start-up baseline: a bare Qt Widgets program (an application, a main window, one widget
// that paints) that says when its widget has painted and ends, as the program does when it times
// its own start. Links nothing but Qt Widgets.
#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class PaintedWidget : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        painter.drawEllipse(rect().adjusted(10, 10, -10, -10));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Orvanta"));
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(0, [] {
                std::fputs("bare: painted\n", stdout);
                std::fflush(stdout);
                QApplication::exit(0);
            });
        }
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new PaintedWidget);
    // About the size the program takes on the offscreen screen.
    window.resize(800, 800);
    window.show();
    return app.exec();
}
