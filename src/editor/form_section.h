#pragma once

#include <QFrame>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

// A titled card: the header (symbol, title, optional badge, and a chevron when
// the card may be collapsed) above its content, which shows only while expanded.
class FormSection : public QFrame {
    Q_OBJECT
public:
    // "chevron.up" while expanded, "chevron.down" while collapsed, none when not expandable.
    static std::optional<QString> chevronSymbol(bool isExpandable, bool isExpanded);

    FormSection(const QString& title, const QString& systemImage, bool isExpandable,
                std::optional<QString> badge = std::nullopt, bool isExpanded = true,
                QWidget* parent = nullptr);

    // The card takes ownership of the content.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    void setBadge(const std::optional<QString>& badge);
    std::optional<QString> badge() const { return m_badge; }

    bool isExpandable() const { return m_isExpandable; }
    bool isExpanded() const { return m_isExpanded; }
    QPushButton* headerButton() const { return m_header; }
    // Whether the content is part of the card right now.
    bool showsContent() const { return m_content && m_isExpanded; }

signals:
    void expandedChanged(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onHeaderClicked();
    void refresh();

    QString m_systemImage;
    bool m_isExpandable = false;
    bool m_isExpanded = true;
    std::optional<QString> m_badge;
    QVBoxLayout* m_layout = nullptr;
    QPushButton* m_header = nullptr;
    QLabel* m_badgeLabel = nullptr;
    QLabel* m_chevron = nullptr;
    QWidget* m_content = nullptr;
};
