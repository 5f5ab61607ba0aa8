#pragma once

#include "platform/named_color.h"

#include <QString>
#include <QWidget>

#include <optional>

// One statistic as a tile.
// - `Look::tile`: symbol, value and label centred on a faint rounded tile
//   ("Tokens", "Chars", "Lines").
// - `Look::measured`: symbol and label above the value, at the leading edge, the
//   value coloured by its status and followed by "/" and its limit ("12/500").
// - `Look::assistant`: the tile of the other assistants' inspectors: the same
//   stack with a bold value, on the thinnest glass with corners of 6.
// Either look takes the full width offered, so tiles side by side share a row.
// Its texts in reading order ("1204 Tokens", "Lines 12/500") are its
// accessible name.
class StatItem : public QWidget {
    Q_OBJECT
public:
    enum class Look { tile, measured, assistant };

    StatItem(const QString& label, const QString& icon, Look look = Look::tile,
             QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString icon() const { return m_icon; }
    QString value() const { return m_value; }
    NamedColor valueColor() const { return m_valueColor; }
    std::optional<QString> limit() const { return m_limit; }

    // A plain decimal integer.
    void setValue(qint64 value);
    void setValue(const QString& value, NamedColor color);
    void setLimit(const std::optional<QString>& limit);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshShownText();

    QString m_label;
    QString m_icon;
    Look m_look;
    QString m_value = QStringLiteral("0");
    NamedColor m_valueColor;
    std::optional<QString> m_limit;
};
