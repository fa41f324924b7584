#pragma once
// The export sheet: what to write out before the document leaves the program — the file name, the format,
// which pages, the paper's ruled lines, page numbers and the credit mark. Confirmed untouched it returns
// exactly the choice "Hand in" makes by itself.
#include "handin/export_choice.h"
#include "ui/modal_shell.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace wn {

class ExportSheet : public ModalShell {
    Q_OBJECT
  public:
    // `currentPage` counts from 1; `settings` gives the student's name and the credit mark's default. The
    // sheet reads `doc` until it closes.
    ExportSheet(const Document& doc, int currentPage, const Settings& settings, QWidget* window);
    // What the controls say now.
    ExportChoice choice() const;

  private:
    // The document pages the page choice names, in order.
    QVector<int> chosenPages() const;
    // Follows the format: the subtitle and the export button's words.
    void showFormat();
    // Follows the page choice: the range field, the note and whether the export button works.
    void showPages();
    void confirm();

    const Document& doc_;
    const int currentPage_;
    QLabel* subtitle_;
    QLineEdit* name_;
    QComboBox* format_;
    QComboBox* pages_;
    QLineEdit* range_;
    QCheckBox* paper_ = nullptr; // only for documents with a page not from a PDF
    QCheckBox* number_;
    QWidget* numbering_;
    QComboBox* position_;
    QComboBox* looks_;
    QComboBox* font_;
    QSpinBox* size_;
    QSpinBox* start_;
    QCheckBox* credit_;
    QLabel* note_;
    QPushButton* export_;
};

// Shows the export sheet for `doc` (current page `currentPage`, from 1) over `window`; the student's choice,
// or nothing when cancelled. `settings` gives the student's name and the credit-mark default.
std::optional<ExportChoice> askForExport(const Document& doc, int currentPage, const Settings& settings,
                                         QWidget* window);

} // namespace wn
