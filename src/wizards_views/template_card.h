#pragma once

#include <QAbstractButton>

class ElidedLabel;
class QLabel;

// One template of the new skill sheet's grid: symbol, name (up to two lines)
// and star, a two-line description, and how many supporting files it adds.
// Accent glass while chosen. A cut name or description shows whole in the
// card's tooltip. It takes the keyboard focus from Tab and shows the ring;
// Space chooses it. Screen readers read it as a checked or unchecked button;
// the sheet, not a click, decides which it is.
class TemplateCard : public QAbstractButton {
    Q_OBJECT
public:
    TemplateCard(const QString& name, const QString& description, const QString& systemImage,
                 bool isRecommended, int additionalFilesCount, QWidget* parent = nullptr);

    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);
    // "+2 files", or a blank line for a template without supporting files.
    QString filesLine() const;
    ElidedLabel* nameLabel() const { return m_name; }
    ElidedLabel* descriptionLabel() const { return m_description; }
    QLabel* filesLabel() const { return m_files; }
    // The whole name and description while either is cut; empty otherwise.
    QString elidedToolTip() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    void restyle();

    QString m_systemImage;
    QString m_descriptionText;
    bool m_recommended;
    int m_filesCount;
    QLabel* m_icon = nullptr;
    ElidedLabel* m_name = nullptr;
    QLabel* m_star = nullptr;
    ElidedLabel* m_description = nullptr;
    QLabel* m_filesIcon = nullptr;
    QLabel* m_files = nullptr;
};
