#pragma once

#include "inspector/memory_analysis.h"
#include "inspector_views/inspector_content.h"

class AssistantRowList;
class Badge;
class HeadingList;
class InspectorBadge;
class InspectorEmptyState;
class QLabel;
class StatItem;
class SymbolTile;

// The inspector of a CLAUDE.md: its memory level, its "@" imports, its headings
// and its size. The home folder decides the user level; it is given, so tests
// choose their own.
class MemoryInspectorContent : public InspectorContent {
    Q_OBJECT
public:
    explicit MemoryInspectorContent(const QString& homePath, QWidget* parent = nullptr);

    Reader reader() override;

    InspectorBadge* levelBadge() const { return m_levelBadge; }
    QLabel* levelDescription() const { return m_levelDescription; }
    Badge* importCount() const { return m_importCount; }
    Badge* sectionCount() const { return m_sectionCount; }
    // The "@" references and the headings, one painted row each.
    AssistantRowList* importList() const { return m_imports; }
    HeadingList* sectionList() const { return m_sections; }
    const QList<StatItem*>& stats() const { return m_stats; }

    // How far a section of `level` is indented: 8 per level past the first,
    // growing no further after level 10.
    static int indentFor(int level);

private:
    struct Reading;
    void showReading(Reading& reading);

    QString m_home;
    InspectorBadge* m_levelBadge = nullptr;
    SymbolTile* m_levelTile = nullptr;
    QLabel* m_levelDescription = nullptr;
    Badge* m_importCount = nullptr;
    InspectorEmptyState* m_noImports = nullptr;
    AssistantRowList* m_imports = nullptr;
    Badge* m_sectionCount = nullptr;
    InspectorEmptyState* m_noSections = nullptr;
    HeadingList* m_sections = nullptr;
    QList<StatItem*> m_stats;
};
