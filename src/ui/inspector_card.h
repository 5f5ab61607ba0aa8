#pragma once

#include "platform/named_color.h"
#include "ui/glass_card.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class SymbolLabel;

// A titled card of the inspector: a header row (symbol, title, optional
// accessory at the trailing end) above its content.
// - `Look::titled`: regular glass, radius 12, padding 14, the title semibold in
//   the primary colour beside a secondary symbol, content 12 below the header.
// - `Look::plain`: clear glass, radius 8, the symbol and title together in the
//   bold subheadline font and the secondary colour, everything 8 apart; the
//   cards of the settings, skill, command and agent inspectors.
class InspectorCard : public GlassCard {
    Q_OBJECT
public:
    enum class Look { titled, plain };

    InspectorCard(const QString& title, const QString& systemImage, Look look = Look::titled,
                  QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QString systemImage() const { return m_systemImage; }
    void setSystemImage(const QString& systemImage);
    // The header's colour: the title's for plain cards (red on the error card),
    // the symbol's for titled ones.
    void setHeaderColor(NamedColor color);
    // Placed at the trailing end of the header; the card takes ownership. Null
    // removes the current one.
    void setHeaderAccessory(QWidget* accessory);
    QWidget* headerAccessory() const { return m_accessory; }

    // Where the owner puts the card's content.
    QVBoxLayout* contentLayout() const { return m_content; }

private:
    QString m_title;
    QString m_systemImage;
    Look m_look;
    SymbolLabel* m_header = nullptr;
    SymbolLabel* m_symbol = nullptr;
    QLabel* m_titleLabel = nullptr;
    QHBoxLayout* m_headerRow = nullptr;
    QWidget* m_accessory = nullptr;
    QVBoxLayout* m_content = nullptr;
};
