#pragma once
// Counts and lists derived from a document's objects; never stored.
#include "model/document.h"

namespace wn {

struct GradeTally {
    double earned = 0;
    int outOf = 0;
    int marks = 0;
};

QVector<PageObject> allObjects(const Document& doc);
// Every asset the document still needs: objects' assets, scan pages' photos and the kept source copy.
QStringList referencedAssetIds(const Document& doc);
int answeredCount(const Document& doc);
int pageCount(const Document& doc);
int wrongCount(const Document& doc);
GradeTally gradeTally(const Document& doc);

} // namespace wn
