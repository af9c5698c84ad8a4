/*
 * Turns a bare widget into a frameless-margin, always-on-top window filled by a tab control with
 * one empty page, and returns that control for the caller to fill.
 */
#include "dispatch/ControlWindowPages.h"

#include <QTabWidget>
#include <QVBoxLayout>

QTabWidget *func_BuildControlWindow(QWidget *form, const QString &name, const QString &caption, int width, int height)
{
    // This replaces the window flags and hides a visible widget, so call it before the form is
    // shown.
    form->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    form->setObjectName(name);
    form->setWindowTitle(caption);
    form->resize(width, height);
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *pages = new QTabWidget(form);
    pages->setObjectName(QStringLiteral("cxPageControl4"));
    auto *page = new QWidget(pages);
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    pages->addTab(page, QStringLiteral("   관제   "));
    layout->addWidget(pages);
    return pages;
}
