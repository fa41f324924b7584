// Help & FAQ: five folded questions, and the way to the help pages on the web site.
#include "settings/fold_row.h"
#include "settings/section_context.h"
#include "settings/section_page.h"
#include "settings/sections.h"
#include "ui/widgets.h"

#include <QLabel>

namespace wn {

namespace {

// Both texts are UTF-8 and are read with fromUtf8, since the answers hold a dash and an arrow.
struct Question {
    const char* asked;
    const char* answer;
};

// Where work is kept and what needs the internet are said as they are for the installed program.
const Question QUESTIONS[] = {
    {"Where is my work saved?",
     "On this device only, in Wispel Notes' own data folder. Nothing is uploaded unless you choose Save to Drive."},
    {"Why can't it find the answer boxes on my worksheet?",
     "That works on worksheets exported straight from Word. A scanned or photographed worksheet has no real boxes "
     "to find — click anywhere and type instead."},
    {"Can I use it without the internet?",
     "Yes. Google Drive and adding a new custom font are the only things that need it."},
    {"I deleted a document by accident.", "Settings → Recently deleted brings it back, for 30 days."},
    {"What happens if I forget a locked subject's password?",
     "It cannot be recovered. See Subjects for the full warning before you lock one."},
};

} // namespace

// Every answer is put in the list right after its question, so it opens beneath it.
SectionPage* buildHelp(SectionContext& ctx) {
    auto* page = new SectionPage(QStringLiteral("Help & FAQ"));
    QVBoxLayout* list = page->addSection({}, {}, QStringLiteral("faq"));
    list->setSpacing(4);
    int n = 0;
    for (const Question& q : QUESTIONS) {
        // `n` goes up here and is used again for the answer, so the first pair is named question1
        // and answer1.
        auto* asked = new FoldRow(QStringLiteral("question%1").arg(++n), QString::fromUtf8(q.asked), false);
        QLabel* answer = makeLabel(QStringLiteral("answer%1").arg(n), QString::fromUtf8(q.answer),
                                   QStringLiteral("muted"), nullptr);
        answer->setWordWrap(true);
        answer->setContentsMargins(12, 0, 0, 8);
        // Hidden explicitly before it joins the layout, so showing the page does not show the
        // answer with it.
        answer->hide();
        QObject::connect(asked, &FoldRow::toggled, answer, &QWidget::setVisible);
        list->addWidget(asked);
        list->addWidget(answer);
    }
    // A copy, so the site address in the context keeps its own path. setPath replaces the whole
    // path and leaves scheme, host and port, so another server given as the site is used for the
    // link too.
    QUrl help = ctx.sources.site;
    help.setPath(QStringLiteral("/help/"));
    // The address is percent-encoded and then escaped for HTML, so a quote or an ampersand in it
    // cannot break the href.
    auto* more = new QLabel(QStringLiteral("More at <a href=\"%1\">the Wispel Help Center</a>")
                                .arg(help.toString(QUrl::FullyEncoded).toHtmlEscaped()));
    more->setObjectName(QStringLiteral("helpLink"));
    // Without this a click would only emit linkActivated, which nothing here is connected to.
    more->setOpenExternalLinks(true);
    more->setContentsMargins(0, 10, 0, 0);
    page->addBlock(more);
    return page;
}

} // namespace wn
