#pragma once
// The Mark tool's settings: the kind of mark to place ("Correct", "Half", "Wrong", also chosen with 1, 2 and 3
// while the tool is in hand), the running total, and "Clear marks".
#include <QFrame>
#include <functional>

class QLabel;

namespace wn {

class Editor;
class GradeMarks;
class ModeButtons;

inline const QStringList GRADE_KINDS{QStringLiteral("tick"), QStringLiteral("half"), QStringLiteral("cross")};

class MarkPanel : public QFrame {
    Q_OBJECT
  public:
    MarkPanel(Editor& editor, GradeMarks& marks, QWidget* parent = nullptr);

    const QString& kind() const { return kind_; }
    void setKind(const QString& kind);
    // Shows the total as it now is.
    void refreshTotal();
    QLabel* total() const { return total_; }
    ModeButtons* kinds() const { return kinds_; }

    // Asks before the marks are cleared; replaceable by tests. True to clear.
    std::function<bool(const QString& question)> confirm;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Editor& editor_;
    GradeMarks& marks_;
    ModeButtons* kinds_;
    QLabel* total_;
    QString kind_ = GRADE_KINDS.first();
};

} // namespace wn
