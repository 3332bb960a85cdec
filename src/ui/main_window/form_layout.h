// Small layout helpers of the main window's tab builders: a label and its field on a form row, short
// boxes, the diet-count spin bars and wrapped notes.
#pragma once

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace avistrel::ui::form {

// A label and its field (and an optional unit after it) on one row of a form grid. The label is the
// field's buddy: it names the field to assistive tools (a box with a spin bar is named by it too).
inline void addRow(QGridLayout* g, int row, QWidget* label, QWidget* field, QWidget* unit = nullptr) {
    if (auto* l = qobject_cast<QLabel*>(label)) {
        QWidget* named = field;
        if (!qobject_cast<QLineEdit*>(field) && !field->inherits("QComboBox"))
            if (auto* inner = field->findChild<QLineEdit*>()) named = inner;
        l->setBuddy(named);
    }
    g->addWidget(label, row, 0);
    g->addWidget(field, row, 1);
    if (unit) g->addWidget(unit, row, 2);
}

inline QLineEdit* shortBox(QLineEdit* e, int chars = 9) {
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QString(chars, '0')) + 14);
    return e;
}

inline QScrollBar* spinBar(QScrollBar* s) {
    s->setOrientation(Qt::Vertical);
    s->setRange(-1, 1);
    s->setValue(0);
    s->setFixedWidth(16);
    return s;
}

inline QWidget* withSpin(QLineEdit* box, QScrollBar* bar) {
    bar->setProperty("spinFor", QVariant::fromValue(static_cast<QObject*>(box)));
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    h->addWidget(shortBox(box, 3));
    h->addWidget(bar);
    h->addStretch();
    return w;
}

inline QLabel* wrapped(QLabel* l) {
    l->setWordWrap(true);
    return l;
}

}  // namespace avistrel::ui::form
