#pragma once
// The built-in subject vocabularies (English and Bahasa Melayu together) and the words never counted.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace wn {

struct Subject {
    QString name;
    QStringList words; // lower case, letters a–z only, at least three letters
};

struct SubjectPhrase {
    QString subject;
    QString phrase; // lower case; found by plain substring search
};

// The weighted score a subject needs before it is named at all.
inline constexpr int CONFIDENCE_FLOOR = 3;

// In ranking order of the built-in subjects; a word may belong to more than one.
extern const QVector<Subject> SUBJECTS;
extern const QVector<SubjectPhrase> PHRASES;
// Words on every worksheet whatever its subject.
extern const QSet<QString> STOPWORDS;

// Indexes into SUBJECTS of every subject whose vocabulary holds the word (lower case).
const QVector<int>& subjectsHolding(const QString& word);

} // namespace wn
