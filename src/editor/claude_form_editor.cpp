#include "editor/claude_form_editor.h"

#include "editor/section_card.h"
#include "platform/text.h"
#include "ui/glass_card.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"
#include "workspace/editor_state.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

const QStringList& ClaudeFormEditor::suggestedTitles() {
    static const QStringList titles{
        QStringLiteral("Overview"),          QStringLiteral("Build Commands"),
        QStringLiteral("Architecture"),      QStringLiteral("Code Style"),
        QStringLiteral("Testing"),           QStringLiteral("Documentation"),
        QStringLiteral("Deployment"),        QStringLiteral("Dependencies"),
        QStringLiteral("Environment Setup"), QStringLiteral("Contributing")};
    return titles;
}

const QStringList& ClaudeFormEditor::templateTitles() {
    static const QStringList titles{QStringLiteral("Overview"), QStringLiteral("Build Commands"),
                                    QStringLiteral("Architecture"), QStringLiteral("Code Style")};
    return titles;
}

QString ClaudeFormEditor::sectionCountText(qsizetype count) {
    return textutil::countText(count, QStringLiteral("section"), QStringLiteral("sections"));
}

std::optional<std::pair<int, int>> ClaudeFormEditor::moveArguments(int index, int count, bool up) {
    if (index < 0 || index >= count)
        return std::nullopt;
    if (up)
        return index == 0 ? std::nullopt : std::optional(std::pair{index, index - 1});
    // moveSection puts the section before the one at `to`: one place down is index + 2.
    return index == count - 1 ? std::nullopt : std::optional(std::pair{index, index + 2});
}

ClaudeFormEditor::ClaudeFormEditor(EditorState* state, QWidget* parent)
    : FormEditor(state, &EditorState::syncContentFromClaudeForm, parent) {
    QVBoxLayout* layout = makePage(16);
    QWidget* page = layout->parentWidget();

    // Header card
    auto* header = new GlassCard(12, page);
    header->setGlassStyle(GlassStyle::clear);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 16, 12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(makeLabel(QStringLiteral("Quillmere"), textFont(TextStyle::headline),
                                NamedColor::primary, header));
    m_count =
        makeLabel(sectionCountText(0), textFont(TextStyle::caption), NamedColor::secondary, header);
    titles->addWidget(m_count);
    headerRow->addLayout(titles);
    headerRow->addStretch(1);
    m_addMenu = new QToolButton(header);
    m_addMenu->setText(QStringLiteral("Add Section"));
    m_addMenu->setIcon(symbolIcon(QStringLiteral("plus.circle"), NamedColor::accent));
    m_addMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_addMenu->setPopupMode(QToolButton::InstantPopup);
    m_addMenu->setAutoRaise(true);
    auto* menu = new QMenu(m_addMenu);
    for (const QString& title : suggestedTitles())
        menu->addAction(title, this, [this, title] { addSection(title); });
    m_addMenu->setMenu(menu);
    headerRow->addWidget(m_addMenu);
    layout->addWidget(header);

    // Empty state
    auto* emptyCard = new GlassCard(12, page);
    emptyCard->setGlassStyle(GlassStyle::clear);
    m_emptyState = emptyCard;
    auto* empty = new QVBoxLayout(m_emptyState);
    empty->setContentsMargins(40, 40, 40, 40);
    empty->setSpacing(16);
    auto* emptyIcon = new QLabel(m_emptyState);
    emptyIcon->setPixmap(symbolPixmap(QStringLiteral("doc.text"), 48,
                                      resolveColor(NamedColor::tertiary), devicePixelRatioF()));
    emptyIcon->setAlignment(Qt::AlignCenter);
    empty->addWidget(emptyIcon);
    auto* emptyTitle = makeLabel(QStringLiteral("No sections yet"), textFont(TextStyle::headline),
                                 NamedColor::secondary, m_emptyState);
    emptyTitle->setAlignment(Qt::AlignCenter);
    empty->addWidget(emptyTitle);
    auto* emptyText = makeLabel(QStringLiteral("Add sections to structure your CLAUDE.md file"),
                                textFont(TextStyle::caption), NamedColor::tertiary, m_emptyState);
    emptyText->setAlignment(Qt::AlignCenter);
    empty->addWidget(emptyText);
    auto* emptyButtons = new QHBoxLayout;
    emptyButtons->setSpacing(12);
    emptyButtons->addStretch(1);
    m_emptyAdd = new QPushButton(QStringLiteral("Add Section"), m_emptyState);
    m_emptyAdd->setDefault(true);
    m_useTemplate = new QPushButton(QStringLiteral("Use Template"), m_emptyState);
    emptyButtons->addWidget(m_emptyAdd);
    emptyButtons->addWidget(m_useTemplate);
    emptyButtons->addStretch(1);
    empty->addLayout(emptyButtons);
    layout->addWidget(m_emptyState);

    // The cards
    m_cardsHost = new QWidget(page);
    m_cardsLayout = new QVBoxLayout(m_cardsHost);
    m_cardsLayout->setContentsMargins(0, 0, 0, 0);
    m_cardsLayout->setSpacing(16);
    layout->addWidget(m_cardsHost);

    // Add button at the foot
    m_addButton =
        new QPushButton(symbolIcon(QStringLiteral("plus.circle.fill"), NamedColor::accent),
                        QStringLiteral("Add Section"), page);
    m_addButton->setFont(textFont(TextStyle::subheadline));
    m_addButton->setFlat(true);
    m_addButton->setCursor(Qt::PointingHandCursor);
    const QColor fill = glassFillColor(palette(), GlassStyle::clear);
    const QColor edge = glassEdgeColor(palette());
    m_addButton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 10px; "
                       "padding: 12px 16px; } QPushButton:pressed { background: %2; }")
            .arg(fill.name(QColor::HexArgb), edge.name(QColor::HexArgb)));
    layout->addWidget(m_addButton);
    layout->addStretch(1);
    setWidget(page);

    const QString newSection = QStringLiteral("New Section");
    connect(m_emptyAdd, &QPushButton::clicked, this,
            [this, newSection] { addSection(newSection); });
    connect(m_addButton, &QPushButton::clicked, this,
            [this, newSection] { addSection(newSection); });
    connect(m_useTemplate, &QPushButton::clicked, this, &ClaudeFormEditor::useTemplate);
    connect(m_state, &EditorState::claudeFormModelChanged, this, &ClaudeFormEditor::bindModel);
    bindModel();
}

QString ClaudeFormEditor::countText() const {
    return m_count->text();
}

bool ClaudeFormEditor::showsEmptyState() const {
    return !m_emptyState->isHidden();
}

QList<ClaudeFormModel::ClaudeSection> ClaudeFormEditor::sections() const {
    return m_model ? m_model->sections() : QList<ClaudeFormModel::ClaudeSection>{};
}

void ClaudeFormEditor::bindModel() {
    disconnect(m_modelConnection);
    m_model = m_state->claudeFormModel();
    // A new model (new ids) means every card is new.
    for (SectionCard* card : std::as_const(m_cardList)) {
        card->hide();
        card->deleteLater();
    }
    m_cardList.clear();
    m_cards.clear();
    if (m_model)
        m_modelConnection = connect(m_model.get(), &ClaudeFormModel::sectionsChanged, this,
                                    &ClaudeFormEditor::reconcile);
    reconcile();
}

// Brings the cards in line with the model: existing cards get their section
// (their shown values stay), new sections get new cards, gone ones lose theirs.
void ClaudeFormEditor::reconcile() {
    const QList<ClaudeFormModel::ClaudeSection> list = sections();
    bool sameOrder = list.size() == m_cardList.size();
    for (qsizetype i = 0; sameOrder && i < list.size(); ++i)
        sameOrder = m_cardList[i]->section().id == list[i].id;

    if (sameOrder) {
        for (qsizetype i = 0; i < list.size(); ++i)
            m_cardList[i]->setSection(list[i]);
    } else {
        setUpdatesEnabled(false);
        QHash<QUuid, SectionCard*> old = m_cards;
        QList<SectionCard*> ordered;
        m_cards.clear();
        for (const auto& section : list) {
            if (m_cards.contains(section.id))
                continue;
            SectionCard* card = old.take(section.id);
            if (card) {
                card->setSection(section);
            } else {
                card = new SectionCard(section, m_cardsHost);
                const QUuid id = section.id;
                connect(card, &SectionCard::updateRequested, this,
                        &ClaudeFormEditor::updateSection);
                connect(card, &SectionCard::deleteRequested, this,
                        [this, id] { deleteSection(id); });
                connect(card, &SectionCard::moveUpRequested, this,
                        [this, id] { moveSection(id, true); });
                connect(card, &SectionCard::moveDownRequested, this,
                        [this, id] { moveSection(id, false); });
            }
            m_cards.insert(section.id, card);
            ordered.append(card);
        }
        // deleteLater: a card may be going away inside the click of its own button.
        for (SectionCard* gone : std::as_const(old)) {
            gone->hide();
            m_cardsLayout->removeWidget(gone);
            gone->deleteLater();
        }
        for (qsizetype i = 0; i < ordered.size(); ++i) {
            if (m_cardsLayout->indexOf(ordered[i]) != i) {
                m_cardsLayout->removeWidget(ordered[i]);
                m_cardsLayout->insertWidget(int(i), ordered[i]);
            }
            ordered[i]->show();
        }
        m_cardList = ordered;
        setUpdatesEnabled(true);
    }
    m_count->setText(sectionCountText(list.size()));
    m_emptyState->setVisible(list.isEmpty());
    m_cardsHost->setVisible(!list.isEmpty());
}

void ClaudeFormEditor::addSection(const QString& title) {
    if (m_model)
        m_model->addSection(title, 2);
    writeBack();
}

void ClaudeFormEditor::useTemplate() {
    if (m_model) {
        for (const QString& title : templateTitles())
            m_model->addSection(title, 2);
    }
    writeBack();
}

void ClaudeFormEditor::updateSection(const ClaudeFormModel::ClaudeSection& section) {
    if (m_model)
        m_model->updateSection(section.id, section.title, section.level, section.content);
    writeBack();
}

void ClaudeFormEditor::deleteSection(const QUuid& id) {
    if (m_model)
        m_model->removeSection(id);
    writeBack();
}

void ClaudeFormEditor::moveSection(const QUuid& id, bool up) {
    if (!m_model)
        return;
    const QList<ClaudeFormModel::ClaudeSection>& list = m_model->sections();
    int index = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].id == id) {
            index = i;
            break;
        }
    }
    const auto args = moveArguments(index, int(list.size()), up);
    if (!args)
        return;
    m_model->moveSection(args->first, args->second);
    writeBack();
}
