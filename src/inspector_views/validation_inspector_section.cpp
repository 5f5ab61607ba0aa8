/*
 * Builds the "Validation" card. Its header holds a status badge, and its body holds a size box, an
 * issues list and a wrapping row of missing-section chips. The size box shows a token estimate, a
 * length status and a SizeBar. reader() runs validateInstructionFile once and counts the graphemes
 * of the text without its byte order mark, packing both into a Reading. The returned Show closure
 * calls showReading, which updates the header icon and badge and the size figures and bar, then
 * syncs the two row lists. The issues and suggestions blocks are hidden whenever their lists are
 * empty.
 */
#include "inspector_views/validation_inspector_section.h"

#include "inspector/validation_presentation.h"
#include "inspector_views/inspector_widgets.h"
#include "inspector_views/issue_row.h"
#include "inspector_views/validation_status_badge.h"
#include "library/instruction_validation.h"
#include "platform/text.h"
#include "ui/elided_label.h"
#include "ui/flow_layout.h"
#include "ui/glass.h"
#include "ui/inspector_badge.h"
#include "ui/inspector_card.h"
#include "ui/inspector_section_header.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/symbol_label.h"
#include "ui/tinted_box.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

using namespace inspectorwidgets;

// The length bar: a faint track and, from the leading edge, a fill as wide as
// the share of the limit the text takes.
class SizeBar : public QWidget {
public:
    explicit SizeBar(QWidget* parent)
        : QWidget(parent) {
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    double ratio() const { return m_ratio; }
    NamedColor color() const { return m_color; }
    // Unchanged values return early, so repeated refreshes with the same reading cause no repaint.
    void set(double ratio, NamedColor color) {
        if (ratio == m_ratio && color == m_color)
            return;
        m_ratio = ratio;
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF track(rect());
        painter.fillPath(roundedPath(track, 3),
                         withOpacity(resolveColor(NamedColor::primary, palette()), 0.1));
        // A ratio of zero or below paints only the track.
        if (m_ratio <= 0)
            return;
        // The fill width is the track width times the ratio. For example, a 200 px track at ratio
        // 0.25 gets a 50 px fill.
        const QRectF fill(track.left(), track.top(), track.width() * m_ratio, track.height());
        const QColor color = resolveColor(m_color, palette());
        // The vertical gradient runs from a slightly lighter shade at the top to the plain colour
        // at the bottom.
        QLinearGradient gradient(fill.topLeft(), fill.bottomLeft());
        gradient.setColorAt(0, color.lighter(115));
        gradient.setColorAt(1, color);
        painter.fillPath(roundedPath(fill, 3), gradient);
    }

private:
    double m_ratio = 0;
    NamedColor m_color = NamedColor::green;
};

ValidationInspectorSection::ValidationInspectorSection(QWidget* parent)
    : InspectorContent(parent) {
    QVBoxLayout* outer = stack(this, 0);
    m_card = new InspectorCard(QStringLiteral("Validation"), QStringLiteral("checkmark.seal"),
                               InspectorCard::Look::titled, this);
    outer->addWidget(m_card);
    m_status = new ValidationStatusBadge();
    // The badge is created without a parent and handed to the card as its header accessory.
    m_card->setHeaderAccessory(m_status);
    QVBoxLayout* content = m_card->contentLayout();
    content->setSpacing(12);

    auto* size = new TintedBox(NamedColor::secondary, 0.05, 8, m_card);
    auto* sizeColumn = new QVBoxLayout(size);
    sizeColumn->setContentsMargins(10, 10, 10, 10);
    sizeColumn->setSpacing(8);
    sizeColumn->addWidget(new InspectorSectionHeader(QStringLiteral("File Size"), size));
    auto* figures = new QHBoxLayout();
    // Painted labels: their texts change while typing, and a label that keeps
    // its width must not relay out the rows of the pane.
    m_tokens = new SymbolLabel(QString(), QString(), textFont(TextStyle::caption, QFont::Medium),
                               NamedColor::primary, size);
    figures->addWidget(m_tokens, 0, Qt::AlignVCenter);
    figures->addStretch(1);
    // Beside the estimate the status wraps rather than widen a narrow pane.
    m_length = fileText(textFont(TextStyle::caption), NamedColor::green, 3, size);
    m_length->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figures->addWidget(m_length);
    sizeColumn->addLayout(figures);
    m_bar = new SizeBar(size);
    sizeColumn->addWidget(m_bar);
    content->addWidget(size);

    m_issuesBlock = new QWidget(m_card);
    QVBoxLayout* issues = stack(m_issuesBlock, 8);
    issues->addWidget(new InspectorSectionHeader(QStringLiteral("Issues"), m_issuesBlock));
    // The RowList adds its rows to this column, so they follow the "Issues" header.
    m_issues.setLayout(issues);
    content->addWidget(m_issuesBlock);

    m_suggestionsBlock = new QWidget(m_card);
    QVBoxLayout* suggestions = stack(m_suggestionsBlock, 8);
    suggestions->addWidget(
        new InspectorSectionHeader(QStringLiteral("Suggestions"), m_suggestionsBlock));
    suggestions->addWidget(
        caption(QStringLiteral("Consider adding:"), NamedColor::secondary, m_suggestionsBlock));
    auto* chips = new QWidget(m_suggestionsBlock);
    // Missing-section chips go into a FlowLayout, so they wrap instead of widening the pane.
    m_suggestions.setLayout(new FlowLayout(chips, 6));
    suggestions->addWidget(chips);
    content->addWidget(m_suggestionsBlock);
}

double ValidationInspectorSection::barRatio() const {
    return m_bar->ratio();
}

NamedColor ValidationInspectorSection::barColor() const {
    return m_bar->color();
}

// isHidden reports the block's own flag, so the answer holds even while the card itself is off
// screen.
bool ValidationInspectorSection::showsIssues() const {
    return !m_issuesBlock->isHidden();
}

bool ValidationInspectorSection::showsSuggestions() const {
    return !m_suggestionsBlock->isHidden();
}

struct ValidationInspectorSection::Reading {
    ValidationResult result;
    // Counts graphemes, not UTF-16 units, so a multi-unit character counts once.
    qsizetype characters = 0;
};

InspectorContent::Reader ValidationInspectorSection::reader() {
    return [this](const FileItem&, const QString& content) -> Show {
        // The validation result and the character count come from the same text in one pass of the
        // reading step.
        Reading reading{validateInstructionFile(content),
                        textutil::graphemeCount(textutil::withoutByteOrderMark(content))};
        return [this, reading = std::move(reading)] { showReading(reading); };
    };
}

void ValidationInspectorSection::showReading(const Reading& reading) {
    const ValidationResult& result = reading.result;
    const bool hasIssues = !result.issues.isEmpty();
    m_card->setSystemImage(hasIssues ? QStringLiteral("exclamationmark.triangle")
                                     : QStringLiteral("checkmark.seal"));
    m_status->set(hasIssues, result.issues.size());

    const qsizetype characters = reading.characters;
    // Integer division rounds down. For example, 4,000 characters give "~4,000/4 = ~1,000 tokens"
    // with locale grouping, and 3 characters give "~0 tokens".
    const qsizetype tokens = characters / 4;
    m_tokens->setText(
        u'~' + QLocale().toString(qlonglong(tokens)) + u' ' +
        textutil::countNoun(tokens, QStringLiteral("token"), QStringLiteral("tokens")));
    // The length text and colour come from the validator's fileLength, while the bar comes from
    // the grapheme count. They are two separate sources.
    const FileLengthLook length = fileLengthLook(result.fileLength);
    m_length->setText(length.text);
    m_length->setColor(length.color);
    const double ratio = fileSizeRatio(characters);
    // The bar colour is chosen from the same ratio the bar draws.
    m_bar->set(ratio, fileSizeBarColor(ratio));

    setShown(m_issuesBlock, hasIssues);
    // sync makes an IssueRow for each issue it lacks and passes every issue to its row.
    m_issues.sync(
        result.issues, [this] { return new IssueRow(m_issuesBlock); },
        [](IssueRow* row, const ValidationIssue& issue) { row->setIssue(issue); });

    setShown(m_suggestionsBlock, !result.missingSections.isEmpty());
    // Each missing section name becomes a blue chip.
    m_suggestions.sync(
        result.missingSections, [] { return new InspectorBadge(QString(), NamedColor::blue); },
        [](InspectorBadge* badge, const QString& name) { badge->setText(name); });
}
