#pragma once
// The sections of the settings view, in order under their group headings, and the builder of each. A
// builder reads what it shows from the store every time it runs.
#include <QString>
#include <QVector>

namespace wn {

class SectionPage;
struct SectionContext;

struct SettingsSection {
    QString group;
    QString id;
    QString label;
};

const QVector<SettingsSection>& settingsSections();
inline const QString FIRST_SECTION = QStringLiteral("appearance");

// The section `id` built afresh; an unknown id builds the first section.
SectionPage* buildSection(const QString& id, SectionContext& ctx);

SectionPage* buildAppearance(SectionContext& ctx);
SectionPage* buildSubjects(SectionContext& ctx);
SectionPage* buildNewDocuments(SectionContext& ctx);
SectionPage* buildTyping(SectionContext& ctx);
SectionPage* buildAudio(SectionContext& ctx);
SectionPage* buildBackup(SectionContext& ctx);
SectionPage* buildRecentlyDeleted(SectionContext& ctx);
SectionPage* buildStorage(SectionContext& ctx);
SectionPage* buildMarking(SectionContext& ctx);
SectionPage* buildHelp(SectionContext& ctx);
SectionPage* buildWhatsNew(SectionContext& ctx);
SectionPage* buildLegal(SectionContext& ctx);
SectionPage* buildAbout(SectionContext& ctx);

} // namespace wn
