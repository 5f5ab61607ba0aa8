/*
 * Builds the skill inspector as six cards: skill info, validation, allowed tools, hooks,
 * statistics and supporting files. reader() returns a closure that does all the work when called:
 * it parses the frontmatter, runs the validator, counts graphemes and lists the folder, then packs
 * the results into a Reading. That closure returns a second closure that only passes the Reading
 * to showReading. Variable-length parts, namely validator messages, anti-patterns and supporting
 * files, are RowLists. On each refresh, their rows are reused by position, extra rows are deleted
 * and missing rows are appended to their layout.
 */
#include "inspector_views/skill_inspector_content.h"

#include "inspector/skill_inspection.h"
#include "inspector_views/inspector_widgets.h"
#include "library/skill_service.h"
#include "model/frontmatter.h"
#include "platform/text.h"
#include "ui/elided_label.h"
#include "ui/inspector_card.h"
#include "ui/labels.h"
#include "ui/stat_item.h"
#include "ui/symbol_label.h"
#include "ui/type_scale.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace inspectorwidgets;

namespace {

// The label starts with an empty symbol and empty text, and showReading fills it later through
// set().
SymbolLabel* stateLabel(QWidget* parent) {
    return new SymbolLabel(QString(), QString(), textFont(TextStyle::caption),
                           NamedColor::secondary, parent);
}

// "Name", flexible space, then `trailing`.
QHBoxLayout* labelledRow(const QString& label, QWidget* trailing, QWidget* parent,
                         QFont::Weight weight = QFont::Normal,
                         NamedColor color = NamedColor::primary) {
    auto* row = new QHBoxLayout();
    row->addWidget(caption(label, color, parent, weight));
    row->addStretch(1);
    row->addWidget(trailing);
    return row;
}

// The label is green "Valid" when the flag is true and red "Invalid" otherwise.
void setValidity(SymbolLabel* label, bool isValid) {
    if (isValid)
        label->set(QStringLiteral("checkmark.circle.fill"), QStringLiteral("Valid"),
                   NamedColor::green);
    else
        label->set(QStringLiteral("xmark.circle.fill"), QStringLiteral("Invalid"), NamedColor::red);
}

// The validator's messages, one "•" row each, in the row's colour.
QVBoxLayout* messageList(QVBoxLayout* into) {
    // The nested layout is inserted at the current end of `into`, so rows that a RowList appends
    // to it later still appear directly under the heading that was added before it.
    auto* list = new QVBoxLayout();
    list->setSpacing(8);
    into->addLayout(list);
    return list;
}

// The make lambda runs only when the list has fewer rows than messages. Its 8-pixel left margin
// indents the bullets under their heading.
void syncMessages(RowList<ElidedLabel>& rows, const QStringList& messages, NamedColor color,
                  QWidget* parent) {
    rows.sync(
        messages,
        [&] {
            ElidedLabel* row = wrappedFileText(textFont(TextStyle::caption2), color, parent);
            row->setContentsMargins(8, 0, 0, 0);
            return row;
        },
        [](ElidedLabel* row, const QString& message) {
            // The bullet is part of the label text; it is not drawn separately.
            row->setText(QStringLiteral("• ") + message);
        });
}

// One anti-pattern: its type and line above its suggestion.
class AntiPatternRow : public QWidget {
public:
    // The type label and the line label share a row, with the stretch keeping them at the left.
    // The suggestion wraps below them.
    explicit AntiPatternRow(QWidget* parent)
        : QWidget(parent) {
        QVBoxLayout* column = stack(this, 2);
        setContentsMargins(8, 0, 0, 0);
        auto* top = new QHBoxLayout();
        top->setSpacing(4);
        m_type = makeLabel(QString(), textFont(TextStyle::caption2, QFont::Bold),
                           NamedColor::primary, this);
        top->addWidget(m_type);
        m_line = makeLabel(QString(), textFont(TextStyle::caption2), NamedColor::tertiary, this);
        top->addWidget(m_line);
        top->addStretch(1);
        column->addLayout(top);
        m_suggestion = wrappedFileText(textFont(TextStyle::caption2), NamedColor::secondary, this);
        column->addWidget(m_suggestion);
    }

    void set(const SkillService::AntiPattern& pattern) {
        setLabelText(m_type, SkillService::AntiPattern::rawValue(pattern.type));
        // The line label is shown only when the pattern has a line number. Its text is updated
        // only in that case, so a hidden line label may still hold an older value.
        setShown(m_line, pattern.lineNumber.has_value());
        if (pattern.lineNumber)
            setLabelText(m_line, QStringLiteral("(line %1)").arg(*pattern.lineNumber));
        m_suggestion->setText(pattern.suggestion);
    }

private:
    QLabel* m_type;
    QLabel* m_line;
    ElidedLabel* m_suggestion;
};

} // namespace

SkillInspectorContent::SkillInspectorContent(QWidget* parent)
    : InspectorContent(parent) {
    QVBoxLayout* outer = stack(this, 16);

    // 1. Skill Info
    InspectorCard* info = addPlainCard(outer, QStringLiteral("Skill Info"),
                                       QStringLiteral("brain.head.profile"), this);
    m_noFrontmatter = new SymbolLabel(QStringLiteral("exclamationmark.triangle"),
                                      QStringLiteral("No frontmatter"),
                                      textFont(TextStyle::caption), NamedColor::orange, info);
    info->contentLayout()->addWidget(m_noFrontmatter);
    // Each block holds a bold tertiary title with a counter on its right and wrapped text below.
    // The last argument is a top padding: 0 for the name block and 4 for the description block.
    auto counted = [&](const QString& label, QLabel** counter, ElidedLabel** text,
                       const QFont& font, NamedColor color, int topPadding) {
        auto* block = new QWidget(info);
        QVBoxLayout* column = stack(block, 2);
        block->setContentsMargins(0, topPadding, 0, 0);
        *counter =
            makeLabel(QString(), textFont(TextStyle::caption2), NamedColor::secondary, block);
        column->addLayout(labelledRow(label, *counter, block, QFont::Bold, NamedColor::tertiary));
        *text = wrappedFileText(font, color, block);
        column->addWidget(*text);
        info->contentLayout()->addWidget(block);
        return block;
    };
    m_nameBlock = counted(QStringLiteral("Name"), &m_nameCounter, &m_name, monospacedFont(10),
                          NamedColor::primary, 0);
    m_descriptionBlock =
        counted(QStringLiteral("Description"), &m_descriptionCounter, &m_description,
                textFont(TextStyle::caption), NamedColor::secondary, 4);
    // A description of several paragraphs keeps its line breaks.
    m_description->setKeepsLineBreaks(true);
    m_noNameOrDescription =
        caption(QStringLiteral("No name or description found"), NamedColor::tertiary, info);
    info->contentLayout()->addWidget(m_noNameOrDescription);

    // 2. Validation
    InspectorCard* validation =
        addPlainCard(outer, QStringLiteral("Validation"), QStringLiteral("checkmark.shield"), this);
    QVBoxLayout* checks = validation->contentLayout();
    m_nameValidity = stateLabel(validation);
    checks->addLayout(labelledRow(QStringLiteral("Name"), m_nameValidity, validation));
    // The order of these calls sets the on-screen order: the Name row, then its errors, then the
    // Description row, then its errors, then its warnings.
    m_nameErrors.setLayout(messageList(checks));
    m_descriptionValidity = stateLabel(validation);
    checks->addLayout(
        labelledRow(QStringLiteral("Description"), m_descriptionValidity, validation));
    m_descriptionErrors.setLayout(messageList(checks));
    m_descriptionWarnings.setLayout(messageList(checks));
    m_bodyLength = stateLabel(validation);
    checks->addLayout(labelledRow(QStringLiteral("Body Length"), m_bodyLength, validation));
    m_antiPatternBlock = new QWidget(validation);
    QVBoxLayout* patterns = stack(m_antiPatternBlock, 8);
    patterns->addWidget(hairline(m_antiPatternBlock));
    patterns->addWidget(caption(QStringLiteral("Anti-patterns detected"), NamedColor::orange,
                                m_antiPatternBlock, QFont::Bold));
    // Anti-pattern rows are appended after the hairline and the heading, inside a block that
    // showReading hides when there are no anti-patterns.
    m_antiPatterns.setLayout(patterns);
    checks->addWidget(m_antiPatternBlock);
    checks->addWidget(hairline(validation));
    m_verdict = stateLabel(validation);
    checks->addWidget(m_verdict);

    // 3. Allowed Tools
    InspectorCard* tools = addPlainCard(outer, QStringLiteral("Allowed Tools"),
                                        QStringLiteral("wrench.and.screwdriver"), this);
    m_tools = wrappedFileText(monospacedFont(10), NamedColor::secondary, tools);
    tools->contentLayout()->addWidget(m_tools);
    m_allTools =
        caption(QStringLiteral("All tools allowed (default)"), NamedColor::tertiary, tools);
    tools->contentLayout()->addWidget(m_allTools);

    // 4. Hooks
    InspectorCard* hooks =
        addPlainCard(outer, QStringLiteral("Hooks"), QStringLiteral("arrow.triangle.branch"), this);
    m_hooks = stateLabel(hooks);
    hooks->contentLayout()->addLayout(labelledRow(QStringLiteral("Has Hooks"), m_hooks, hooks));

    // 5. Statistics
    InspectorCard* statistics =
        addPlainCard(outer, QStringLiteral("Statistics"), QStringLiteral("chart.bar"), this);
    auto* tiles = new QHBoxLayout();
    tiles->setSpacing(16);
    // The two tiles are created in a fixed order, Lines then Tokens, and showReading fills them by
    // index from the stats list.
    for (const auto& [label, icon] : {std::pair{"Lines", "text.alignleft"}, {"Tokens", "number"}}) {
        auto* item = new StatItem(QString::fromLatin1(label), QString::fromLatin1(icon),
                                  StatItem::Look::measured, statistics);
        tiles->addWidget(item, 1);
        m_stats.append(item);
    }
    statistics->contentLayout()->addLayout(tiles);
    m_bestPractice = new SymbolLabel(QStringLiteral("lightbulb"),
                                     QStringLiteral("Best practice: Keep SKILL.md under 500 lines"),
                                     textFont(TextStyle::caption), NamedColor::orange, statistics);
    // Making the tip elidable lets its long sentence shorten to fit a narrow pane.
    m_bestPractice->setElidable(true);
    statistics->contentLayout()->addWidget(m_bestPractice);

    // 6. Supporting Files
    InspectorCard* files =
        addPlainCard(outer, QStringLiteral("Supporting Files"), QStringLiteral("doc.on.doc"), this);
    m_noFiles =
        caption(QStringLiteral("No other files in skill folder"), NamedColor::tertiary, files);
    files->contentLayout()->addWidget(m_noFiles);
    auto* fileList = new QVBoxLayout();
    fileList->setSpacing(8);
    files->contentLayout()->addLayout(fileList);
    // Supporting-file rows go into their own layout, so each row sits below the "No other files"
    // caption.
    m_files.setLayout(fileList);
}

// This holds everything that the show closure needs, so showing the result calls no parser,
// validator or file listing.
struct SkillInspectorContent::Reading {
    std::optional<Frontmatter> frontmatter;
    SkillValidationResult validation;
    // Counted here, not where they show: a description may be a megabyte.
    qsizetype nameLength = 0;
    qsizetype descriptionLength = 0;
    // A value of nullopt means no allowed-tools text was found, and the pane then shows the "all
    // tools allowed" caption in its place.
    std::optional<QString> tools;
    QList<SkillStat> stats;
    QStringList supportingFiles;
};

InspectorContent::Reader SkillInspectorContent::reader() {
    return [this](const FileItem& file, const QString& content) -> Show {
        // Both the frontmatter parser and the validator read the whole content. Their results,
        // together with the folder listing, are produced here, once per reader call.
        const FrontmatterParseResult parsed = parseFrontmatter(content);
        const SkillValidationResult validation = validateSkill(content);
        Reading reading{parsed.frontmatter,
                        validation,
                        textutil::graphemeCount(validation.nameValidation.name),
                        textutil::graphemeCount(validation.descriptionValidation.description),
                        allowedToolsText(content),
                        skillStats(validation, parsed.body()),
                        skillSupportingFiles(QFileInfo(file.path()).absolutePath(), file.name)};
        // The Reading is moved into the show closure, so the closure owns its own copy of the
        // results.
        return [this, reading = std::move(reading)] { showReading(reading); };
    };
}

void SkillInspectorContent::showReading(const Reading& reading) {
    const std::optional<Frontmatter>& frontmatter = reading.frontmatter;
    const SkillValidationResult& v = reading.validation;

    // 1. Skill Info
    setShown(m_noFrontmatter, !frontmatter);
    // The name block is shown only when the frontmatter yields a name text. The counter beside it
    // uses the grapheme count taken in reader().
    const std::optional<QString> name = frontmatterText(frontmatter, QStringLiteral("name"));
    setShown(m_nameBlock, name.has_value());
    m_name->setText(name.value_or(QString()));
    // For example, a 70-grapheme name shows "70/64". The counter turns red according to the
    // validator's verdict, not by comparing the numbers here.
    setLabelText(m_nameCounter, QStringLiteral("%1/64").arg(reading.nameLength));
    setLabelColor(m_nameCounter,
                  v.nameValidation.isValid ? NamedColor::secondary : NamedColor::red);
    const std::optional<QString> description =
        frontmatterText(frontmatter, QStringLiteral("description"));
    setShown(m_descriptionBlock, description.has_value());
    m_description->setText(description.value_or(QString()));
    setLabelText(m_descriptionCounter, QStringLiteral("%1/1024").arg(reading.descriptionLength));
    setLabelColor(m_descriptionCounter,
                  v.descriptionValidation.isValid ? NamedColor::secondary : NamedColor::red);
    // This caption is shown only when frontmatter exists but has neither key. With no frontmatter
    // at all, the No frontmatter label is shown instead.
    setShown(m_noNameOrDescription, frontmatter && !frontmatter->contains(QStringLiteral("name")) &&
                                        !frontmatter->contains(QStringLiteral("description")));

    // 2. Validation
    setValidity(m_nameValidity, v.nameValidation.isValid);
    // Errors and warnings each sync their own RowList, so a change to one list leaves the other
    // list's rows untouched.
    syncMessages(m_nameErrors, v.nameValidation.errors, NamedColor::red, this);
    setValidity(m_descriptionValidity, v.descriptionValidation.isValid);
    syncMessages(m_descriptionErrors, v.descriptionValidation.errors, NamedColor::red, this);
    syncMessages(m_descriptionWarnings, v.descriptionValidation.warnings, NamedColor::orange, this);
    switch (v.bodyValidation.status) {
    case SkillService::BodyLengthStatus::ok:
        m_bodyLength->set(QStringLiteral("checkmark.circle"), QStringLiteral("Good"),
                          NamedColor::green);
        break;
    case SkillService::BodyLengthStatus::approaching:
        m_bodyLength->set(QStringLiteral("exclamationmark.triangle"), QStringLiteral("Approaching"),
                          NamedColor::orange);
        break;
    case SkillService::BodyLengthStatus::exceeds:
        m_bodyLength->set(QStringLiteral("exclamationmark.triangle.fill"),
                          QStringLiteral("Too long"), NamedColor::red);
        break;
    }
    // The anti-pattern block is hidden when the list is empty, while sync still trims its rows
    // down to zero.
    setShown(m_antiPatternBlock, !v.bodyValidation.antiPatterns.isEmpty());
    m_antiPatterns.sync(
        v.bodyValidation.antiPatterns,
        [this] { return static_cast<QWidget*>(new AntiPatternRow(m_antiPatternBlock)); },
        [](QWidget* row, const SkillService::AntiPattern& pattern) {
            // The RowList stores rows as QWidget. Every row it holds was made by the lambda above
            // as an AntiPatternRow, so the cast back matches what was created.
            static_cast<AntiPatternRow*>(row)->set(pattern);
        });
    // skillVerdict sums up the whole validation result as an icon, a text and a colour for the
    // bottom line of the Validation card.
    const SkillVerdict verdict = skillVerdict(v);
    m_verdict->set(verdict.icon, verdict.text, verdict.color);

    // 3. Allowed Tools
    const std::optional<QString>& tools = reading.tools;
    // Either the tools text or the "all tools allowed" caption is visible, depending on whether
    // tools has a value.
    setShown(m_tools, tools.has_value());
    m_tools->setText(tools.value_or(QString()));
    setShown(m_allTools, !tools);

    // 4. Hooks
    if (frontmatterHasHooks(frontmatter))
        m_hooks->set(QStringLiteral("checkmark.circle.fill"), QStringLiteral("Yes"),
                     NamedColor::green);
    else
        m_hooks->set(QStringLiteral("minus.circle"), QStringLiteral("No"), NamedColor::secondary);

    // 5. Statistics
    const QList<SkillStat>& stats = reading.stats;
    // The loop stops at the shorter of the two lists. Extra stats are ignored, and any tile
    // without a matching stat keeps its previous value.
    for (qsizetype i = 0; i < stats.size() && i < m_stats.size(); ++i) {
        m_stats[i]->setValue(stats[i].value, skillStatColor(stats[i].status));
        m_stats[i]->setLimit(stats[i].limit);
    }
    // The tip appears whenever the body length status is not ok, meaning it is approaching the
    // limit or exceeds it.
    setShown(m_bestPractice, v.bodyValidation.status != SkillService::BodyLengthStatus::ok);

    // 6. Supporting Files
    const QStringList& names = reading.supportingFiles;
    // The caption shows when the folder listing is empty. In that case sync also removes every
    // file row.
    setShown(m_noFiles, names.isEmpty());
    m_files.sync(
        names,
        [this] {
            auto* row = new SymbolLabel(QString(), QString(), monospacedFont(10),
                                        NamedColor::secondary, this);
            row->setSymbolSize(10);
            row->setElidable(true);
            return row;
        },
        [](SymbolLabel* row, const QString& entry) {
            // Each row takes its icon from the entry and shows the entry's shownName. Rows that
            // already exist are updated in place by position.
            row->set(supportingFileIcon(entry), textutil::shownName(entry), NamedColor::secondary);
        });
}
