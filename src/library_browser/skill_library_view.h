#pragma once

#include "library/skill_type.h"
#include "model/project.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <QWidget>

#include <optional>

class CapsuleButton;
class CountBadge;
class EditorState;
class ElidedLabel;
class QAction;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class RuleActions;
class RuleFilterSection;
class RuleGroupSection;
class RuleRowList;
class SymbolButton;
class ViewFlags;

// The skill library pane beside the editor: the current project's skills and
// rules with their kind filters, one search over them and the whole library,
// each grouped by kind, and the number of distinct rules everywhere. It keeps
// nothing of the library's: every refresh reads the window's SkillLibrary.
// Refreshes from model signals are coalesced into one per event-loop turn, so
// a row's own action never pulls the row away under it. Its search and
// refresh state last only while it is shown; each showing starts afresh and
// rescans the current project's rules.
//
// "Create New Rule" follows the window's new-skill action, given to the pane
// with QWidget::addAction: it is enabled only while that action is.
//
// From the keyboard, Tab reaches the pills and each group's header and rows;
// the arrow keys go along the pills and down the rows from group to group.
class SkillLibraryView : public QWidget {
    Q_OBJECT
public:
    SkillLibraryView(EditorState* state, ViewFlags* flags, QWidget* parent = nullptr);

    QString searchText() const { return m_searchText; }
    bool isRefreshing() const { return m_isRefreshing; }
    // The refresh button: rescans the personal library and the current project.
    void refreshRules();

    QLineEdit* searchField() const { return m_searchField; }
    SymbolButton* clearSearchButton() const { return m_clearSearch; }
    SymbolButton* refreshButton() const { return m_refreshButton; }
    RuleFilterSection* filterSection() const { return m_filter; }
    QWidget* projectSection() const { return m_projectCard; }
    ElidedLabel* projectNameLabel() const { return m_projectName; }
    CountBadge* projectCountBadge() const { return m_projectCount; }
    QWidget* projectEmptyState() const { return m_projectEmpty; }
    RuleGroupSection* projectGroup(SkillType type) const { return m_projectGroups.value(type); }
    CountBadge* libraryCountBadge() const { return m_libraryCount; }
    QWidget* libraryLoadingState() const { return m_libraryLoading; }
    QWidget* libraryEmptyState() const { return m_libraryEmpty; }
    CapsuleButton* createNewRuleButton() const { return m_createNewRule; }
    RuleGroupSection* libraryGroup(SkillType type) const { return m_libraryGroups.value(type); }
    CountBadge* totalBadge() const { return m_total; }
    RuleActions* actions() const { return m_actions; }
    QScrollArea* scrollArea() const { return m_scroll; }

    // 320 wide wherever the window leaves room, down to 280 where it does not.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildProjectSection();
    QWidget* buildSearchField();
    QWidget* buildLibrarySection();
    QWidget* buildFooter();
    void scheduleRefresh();
    void refresh();
    void setSearchText(const QString& text);
    // The project the pane shows: the window's current project, which a
    // sidebar "Create ..." entry's folder may choose.
    std::optional<Project> currentProject() const;
    void followCurrentProject();
    // The keyboard left a group's rows at its first or last row: on to the
    // next group of the same section that shows rows, if any.
    void moveToNeighbourGroup(RuleRowList* from, int direction);
    void rescanInsertedProject();
    void refreshCreateButton();

    EditorState* m_state;
    ViewFlags* m_flags;
    RuleActions* m_actions;
    QPointer<QAction> m_newSkillAction;
    QTimer m_refreshTimer;
    bool m_shown = false;
    std::optional<QUuid> m_projectId;
    QString m_searchText;
    bool m_isRefreshing = false;
    bool m_totalStale = true;

    QWidget* m_header = nullptr;
    QWidget* m_footer = nullptr;
    SymbolButton* m_refreshButton = nullptr;
    QScrollArea* m_scroll = nullptr;
    RuleFilterSection* m_filter = nullptr;
    QWidget* m_filterFrame = nullptr;
    QWidget* m_projectCard = nullptr;
    ElidedLabel* m_projectName = nullptr;
    CountBadge* m_projectCount = nullptr;
    QWidget* m_projectEmpty = nullptr;
    QWidget* m_projectGroupsFrame = nullptr;
    QHash<SkillType, RuleGroupSection*> m_projectGroups;
    QLineEdit* m_searchField = nullptr;
    SymbolButton* m_clearSearch = nullptr;
    CountBadge* m_libraryCount = nullptr;
    QWidget* m_libraryLoading = nullptr;
    QWidget* m_libraryEmpty = nullptr;
    CapsuleButton* m_createNewRule = nullptr;
    QWidget* m_libraryGroupsFrame = nullptr;
    QHash<SkillType, RuleGroupSection*> m_libraryGroups;
    CountBadge* m_total = nullptr;
};
