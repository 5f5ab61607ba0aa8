#pragma once

#include "editor/form_editor.h"
#include "model/claude_form_model.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>
#include <utility>

class EditorState;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class SectionCard;

// The form of a CLAUDE.md: a header with the section count and the add menu,
// one card per heading section, and the add buttons. Every action goes to the
// section model and at once back into the document text; showing the form
// writes nothing. Cards are kept across model changes and only the ones whose
// sections come or go are built or dropped, so typing in one card never
// rebuilds the others.
class ClaudeFormEditor : public FormEditor {
    Q_OBJECT
public:
    static const QStringList& suggestedTitles();
    static const QStringList& templateTitles();
    static QString sectionCountText(qsizetype count);
    // The (from, to) of ClaudeFormModel::moveSection that moves the section at
    // `index` one place; none at either end.
    static std::optional<std::pair<int, int>> moveArguments(int index, int count, bool up);

    explicit ClaudeFormEditor(EditorState* state, QWidget* parent = nullptr);

    void addSection(const QString& title);
    void useTemplate();
    void updateSection(const ClaudeFormModel::ClaudeSection& section);
    void deleteSection(const QUuid& id);
    void moveSection(const QUuid& id, bool up);

    QList<SectionCard*> cards() const { return m_cardList; }
    QString countText() const;
    bool showsEmptyState() const;
    QToolButton* addMenuButton() const { return m_addMenu; }
    QPushButton* addSectionButton() const { return m_addButton; }
    QPushButton* emptyAddButton() const { return m_emptyAdd; }
    QPushButton* useTemplateButton() const { return m_useTemplate; }

private:
    void bindModel();
    void reconcile();
    bool hasModel() const override { return bool(m_model); }
    QList<ClaudeFormModel::ClaudeSection> sections() const;

    std::shared_ptr<ClaudeFormModel> m_model;
    QMetaObject::Connection m_modelConnection;

    QLabel* m_count = nullptr;
    QToolButton* m_addMenu = nullptr;
    QWidget* m_emptyState = nullptr;
    QPushButton* m_emptyAdd = nullptr;
    QPushButton* m_useTemplate = nullptr;
    QWidget* m_cardsHost = nullptr;
    QVBoxLayout* m_cardsLayout = nullptr;
    QPushButton* m_addButton = nullptr;
    QList<SectionCard*> m_cardList;
    QHash<QUuid, SectionCard*> m_cards;
};
