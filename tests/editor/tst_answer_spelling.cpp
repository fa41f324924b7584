// An answer shown before the dictionaries are in is painted at once with nothing marked (the first check
// starts their load), and painted again by itself, its misspelt word marked, as soon as they arrive.
#include "editor/answer_faces.h"
#include "editor/answer_field.h"
#include "spell/spellchecker.h"

#include <QLineEdit>
#include <QtTest>

using namespace wn;

namespace {

const QString ANSWER = QStringLiteral("The water recieves heat.");

// Notes, at each paint of the field, whether its misspelt word is marked in it.
class PaintWatch : public QObject {
  public:
    QVector<bool> marked;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) marked.append(!SpellChecker::shared().misspelt(ANSWER).isEmpty());
        return false;
    }
};

} // namespace

class TestAnswerSpelling : public QObject {
    Q_OBJECT
  private slots:
    void markedWhenTheDictionariesArrive() {
        // The keyboard and the pointer stay elsewhere, so no caret or hover look repaints the field.
        QWidget window;
        window.resize(400, 100);
        auto* elsewhere = new QLineEdit(&window);
        AnswerFaces faces;
        auto* field = new AnswerField(faces, &window);
        field->move(100, 40);
        PaintWatch watch;
        field->installEventFilter(&watch);
        field->setText(ANSWER);
        window.show();
        elsewhere->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!watch.marked.isEmpty());
        QTRY_VERIFY(watch.marked.last()); // repainted because the dictionaries arrived
    }
};

QTEST_MAIN(TestAnswerSpelling)
#include "tst_answer_spelling.moc"
