#pragma once

#include <QAbstractButton>

class ElidedLabel;
class QLabel;

// One template of the new skill sheet's grid: symbol, name and star, a two-line
// description, and how many supporting files it adds. Accent glass while chosen.
class TemplateCard : public QAbstractButton {
    Q_OBJECT
public:
    TemplateCard(const QString& name, const QString& description, const QString& systemImage,
                 bool isRecommended, int additionalFilesCount, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // "+2 files", or a blank line for a template without supporting files.
    QString filesLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    QString m_systemImage;
    bool m_recommended;
    int m_filesCount;
    bool m_selected = false;
    QLabel* m_icon = nullptr;
    ElidedLabel* m_name = nullptr;
    QLabel* m_star = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_filesIcon = nullptr;
    QLabel* m_files = nullptr;
};
