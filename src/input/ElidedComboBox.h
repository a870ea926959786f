#pragma once

#include <QComboBox>

// A drop-down list whose box shows a name too long for it shortened in the middle, so that its
// start and its extension stay readable ("Familia_Pr…eba.mdb"); the list shows every name whole.
class CElidedComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // The text the box shows for its current entry at its present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int FieldWidth() const;
};
