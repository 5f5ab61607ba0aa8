#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

// Places its items left to right at their ideal sizes, `spacing` apart, and
// starts a new row, `spacing` below the tallest item of the row before, when an
// item would reach past the available width. Items are never shrunk.
class FlowLayout : public QLayout {
    Q_OBJECT
public:
    struct Arrangement {
        QList<QRect> frames;
        QSize size;
    };

    // The arrangement itself, kept apart from the widgets. `width` < 0 means
    // unbounded (everything on one row).
    static Arrangement arrange(const QList<QSize>& itemSizes, int width, int spacing);

    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 8);
    ~FlowLayout() override;

    void setSpacing(int spacing) override;
    int spacing() const override { return m_spacing; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return m_items.size(); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    QList<QSize> visibleItemSizes(QList<int>* indexes = nullptr) const;

    QList<QLayoutItem*> m_items;
    int m_spacing = 8;
};
