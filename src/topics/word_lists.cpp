/*
 * Holds the word lists that keyword and phrase extraction look words up in. Lookups are exact and
 * made with lower-cased words, so entries must be lower case, and a plural or other form needs an
 * entry of its own. Both extractors test the common and the worksheet list together, so a word
 * listed in both does no harm. The sets are built during static initialisation, whose order across
 * source files is not fixed, so static initialisers elsewhere must not read them.
 */
#include "topics/word_lists.h"

namespace wn {

// Three-letter entries such as "the" matter only for phrases, because keywords have at least
// MIN_WORD_LEN letters. "doesn" is here because keyword runs hold letters only, so "doesn't"
// breaks at its apostrophe and leaves that piece. Phrase tokens keep their apostrophes, so there
// the whole word would be looked up instead.
const QSet<QString> COMMON_WORDS = {
    "the",       "and",         "for",        "are",        "but",        "not",          "you",
    "your",      "with",        "this",       "that",       "from",       "have",         "has",
    "had",       "was",         "were",       "will",       "would",      "shall",        "should",
    "can",       "could",       "may",        "might",      "must",       "all",          "any",
    "some",      "each",        "every",      "other",      "others",     "such",         "more",
    "most",      "many",        "much",       "few",        "less",       "least",        "about",
    "above",     "after",       "again",      "against",    "before",     "being",        "below",
    "between",   "both",        "down",       "during",     "further",    "here",         "how",
    "into",      "itself",      "just",       "once",       "only",       "over",         "own",
    "same",      "she",         "her",        "hers",       "herself",    "him",          "his",
    "himself",   "its",         "out",        "then",       "there",      "these",        "they",
    "them",      "their",       "theirs",     "themselves", "through",    "too",          "under",
    "until",     "very",        "what",       "when",       "where",      "which",        "while",
    "who",       "whom",        "why",        "yours",      "yourself",   "yourselves",   "also",
    "been",      "because",     "come",       "comes",      "coming",     "did",          "does",
    "doing",     "done",        "either",     "else",       "ever",       "get",          "gets",
    "getting",   "give",        "gives",      "given",      "giving",     "goes",         "going",
    "gone",      "got",         "however",    "instead",    "know",       "known",        "let",
    "lets",      "like",        "likely",     "look",       "looks",      "made",         "make",
    "makes",     "making",      "maybe",      "mean",       "means",      "need",         "needs",
    "never",     "new",         "next",       "none",       "now",        "off",          "often",
    "one",       "ones",        "onto",       "perhaps",    "put",        "puts",         "rather",
    "really",    "said",        "say",        "says",       "saying",     "seem",         "seemed",
    "seems",     "several",     "since",      "simply",     "something",  "sometimes",    "still",
    "sure",      "take",        "takes",      "taking",     "than",       "thing",        "things",
    "think",     "thinks",      "though",     "thus",       "together",   "told",         "took",
    "toward",    "towards",     "two",        "upon",       "use",        "used",         "uses",
    "using",     "via",         "want",       "wants",      "way",        "ways",         "well",
    "went",      "whatever",    "whether",    "within",     "without",    "yes",          "yet",
    "able",      "across",      "actually",   "already",    "although",   "always",       "among",
    "anyone",    "anything",    "around",     "away",       "back",       "became",       "become",
    "becomes",   "certain",     "certainly",  "clear",      "clearly",    "different",    "doesn",
    "don",       "enough",      "especially", "even",       "example",    "fact",         "far",
    "felt",      "first",       "following",  "found",      "good",       "great",        "important",
    "indeed",    "last",        "later",      "longer",     "main",       "moreover",     "nearly",
    "necessary", "normally",    "number",     "part",       "particular", "particularly", "possible",
    "possibly",  "present",     "probably",   "quite",      "real",       "regarding",    "relatively",
    "result",    "significant", "similar",    "simple",     "specific",   "sufficient",   "therefore",
    "thereby",   "throughout",  "times",      "today",      "true",       "truly",        "typically",
    "unless",    "usually",     "various",    "whole",      "wide",       "widely",       "wish"};

// These stop printed headings from passing as topics: a repeated "Name Date Class" is a
// capitalised run of three words, but each is listed, so the phrase is dropped. One word outside
// both lists, of three letters or more, would keep it.
const QSet<QString> WORKSHEET_WORDS = {
    "name",    "date",        "class",        "form",  "worksheet", "question", "questions", "answer",
    "answers", "instruction", "instructions", "page",  "marks",     "mark",     "total",     "school",
    "student", "complete",    "following",    "below", "write",     "provided", "space",     "your"};

// Each of these is either shorter than three letters or also in COMMON_WORDS, so a connector alone
// never makes a phrase worth keeping. A longer one added here needs an entry there too, or it
// would count as a telling word inside a run.
const QSet<QString> CONNECTORS = {"of", "the", "and", "de", "la", "for"};

} // namespace wn
