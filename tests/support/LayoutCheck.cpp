/*
 * Measures the texts shown under a widget against the room the style leaves them, and sibling
 * rectangles against each other, and returns each misfit as a line of text. The checks append to
 * one list handed down by reference, so an empty list means nothing was found. cutTexts and
 * overlappingSiblings only read the widgets as they stand; layoutFaults first lets pending events
 * run, then sweep lays a page out, runs both on it and calls itself on further tab pages it brings
 * to the front. Laying out comes first because sizes are stale until then.
 */
#include "support/LayoutCheck.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QRadioButton>
#include <QSet>
#include <QSplitter>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include "support/AccessCheck.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"

namespace testing_support {

namespace {

// A pixel of slack: rounding of fractional advances.
constexpr int kSlack = 1;

// Drops markup so that tags are not measured as characters: a bold "Total" counts as its five
// letters. For AutoText the test is Qt::mightBeRichText, the one QLabel itself goes by.
QString plain(const QString &text, Qt::TextFormat format)
{
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        return doc.toPlainText();
    }
    return text;
}

QStringList linesOf(const QString &text)
{
    QString t = text;
    // CRLF goes first: the other way round its CR would become a break of its own, and "a\r\nb"
    // would count three lines instead of two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// Width and height of a text of one or more lines, as a widget draws it.
QSize textSize(const QFontMetrics &fm, const QString &text, bool mnemonic)
{
    int width = 0;
    const QStringList lines = linesOf(text);
    for (QString line : lines) {
        // A lone & marks the shortcut letter and is not drawn, and && draws one &. The pattern
        // removes an & that no other follows, so "&Save" is measured as "Save" and "A && B" as "A
        // & B".
        if (mnemonic)
            line.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        width = qMax(width, fm.horizontalAdvance(line));
    }
    return QSize(width, fm.height() * int(lines.size()));
}

QString fault(const QWidget *w, const QString &what, const QString &text, const QSize &needs, const QSize &has)
{
    return QStringLiteral("%1 %2 \"%3\": needs %4x%5, has %6x%7")
        .arg(what, describeWidget(w), QString(text).replace(QLatin1String("\r\n"), QLatin1String("|")))
        .arg(needs.width())
        .arg(needs.height())
        .arg(has.width())
        .arg(has.height());
}

bool fits(const QSize &needs, const QSize &has)
{
    // A need of 61 pixels passes in 60 and one of 62 is reported; width and height must both hold.
    return needs.width() <= has.width() + kSlack && needs.height() <= has.height() + kSlack;
}

void checkLabel(QLabel *label, QStringList &out)
{
    if (!label->pixmap().isNull() || label->text().isEmpty())
        return;
    const QString text = plain(label->text(), label->textFormat());
    if (text.trimmed().isEmpty())
        return;
    const int m = label->margin();
    // The margin lies inside the contents rectangle on all four sides, so it is taken off twice in
    // each direction: with a margin of 3, 100 by 20 leaves 94 by 14.
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    QSize needs;
    if (label->wordWrap()) {
        // A wrapped text needs its height at the label's width.
        const QRect r = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000),
                                                         int(label->alignment()) | Qt::TextWordWrap, text);
        // The width is held to the room, so a wrapped label is judged by its height alone.
        needs = QSize(qMin(r.width(), room.width()), r.height());
    } else {
        // QLabel treats & as a shortcut mark only when it has a buddy; without one the sign is
        // drawn and has to be measured.
        needs = textSize(label->fontMetrics(), text, label->buddy() != nullptr);
    }
    if (!fits(needs, room.size()))
        out << fault(label, QStringLiteral("label"), text, needs, room.size());
}

void checkButton(QAbstractButton *button, QStringList &out)
{
    const QString text = button->text();
    if (text.trimmed().isEmpty())
        return;
    QSize needs = textSize(button->fontMetrics(), text, true);
    QRect room;
    if (auto *push = qobject_cast<QPushButton *>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = text;
        option.icon = push->icon();
        option.iconSize = push->iconSize();
        room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        if (!push->icon().isNull())
            needs.rwidth() += push->iconSize().width() + 4;
    } else if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        const bool check = qobject_cast<QCheckBox *>(button);
        room = button->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                               &option, button);
        room = room.intersected(button->rect());
    } else if (auto *tool = qobject_cast<QToolButton *>(button)) {
        // An icon-only button paints no text, so there is nothing to cut; without an icon the text
        // is still measured.
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return;
        room = tool->rect().adjusted(2, 2, -2, -2);
        if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull())
            needs.rwidth() += tool->iconSize().width() + 4;
        if (tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !tool->icon().isNull())
            needs.rheight() += tool->iconSize().height();
    } else {
        room = button->rect();
    }
    if (!fits(needs, room.size()))
        out << fault(button, QStringLiteral("button"), text, needs, room.size());
}

void checkGroupBox(QGroupBox *box, QStringList &out)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    // The style moves the title aside for the check box only if the option names it; left out, the
    // title would be given a place it does not have on screen.
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QSize needs = textSize(box->fontMetrics(), box->title(), true);
    // The title's place is laid out from its text: it is cut where it leaves
    // the box's width (the frame's line runs through its height).
    const QRect room = label.intersected(box->rect());
    if (needs.width() > room.width() + kSlack)
        out << fault(box, QStringLiteral("group title"), box->title(), needs, room.size());
}

void checkTabBar(QTabBar *bar, QStringList &out)
{
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i) || bar->tabText(i).isEmpty())
            continue;
        const QSize needs = textSize(bar->fontMetrics(), bar->tabText(i), true) + QSize(8, 0);
        // A side tab of 24 by 90 is compared as 90 by 24: a text 70 wide needs 78 and fits.
        QSize has = bar->tabRect(i).size();
        // A tab on the side runs its text along its height.
        if (bar->shape() == QTabBar::RoundedWest || bar->shape() == QTabBar::RoundedEast
            || bar->shape() == QTabBar::TriangularWest || bar->shape() == QTabBar::TriangularEast)
            has.transpose();
        if (!fits(needs, has))
            out << fault(bar, QStringLiteral("tab"), bar->tabText(i), needs, has);
    }
}

void checkHeader(QHeaderView *header, QStringList &out)
{
    if (header->orientation() != Qt::Horizontal || !header->model())
        return;
    auto *grid = qobject_cast<GridView *>(header->parentWidget());
    QStyleOptionHeader option;
    option.initFrom(header);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        QStringList captions;
        // With several lines to a record one section carries several captions, and each is checked
        // on its own; negative entries in the stack name no column and are passed over.
        if (grid && grid->recordLines() > 1) {
            for (int stacked : grid->columnStack(c))
                if (stacked >= 0)
                    captions << header->model()->headerData(stacked, Qt::Horizontal).toString();
        } else {
            captions << header->model()->headerData(c, Qt::Horizontal).toString();
        }
        // The stacked lines share the header's height evenly: 48 pixels with two lines give each
        // caption 24. The lower bound of 1 keeps the division below valid.
        const int lines = grid ? qMax(1, grid->recordLines()) : 1;
        for (const QString &caption : std::as_const(captions)) {
            if (caption.trimmed().isEmpty())
                continue;
            QFont font = header->font();
            const QVariant f = header->model()->headerData(c, Qt::Horizontal, Qt::FontRole);
            // A font from the model may set only some attributes, such as bold; resolve takes the
            // rest from the header's font.
            if (f.canConvert<QFont>())
                font = f.value<QFont>().resolve(font);
            // The margin counts on both sides, and the filter button and sort arrow come on top. A
            // caption of 50 with a margin of 4 and a button of 16 needs 50 + 8 + 18 = 76, so a
            // section 75 wide passes and one of 74 is reported.
            QSize needs = textSize(QFontMetrics(font), caption, false) + QSize(2 * margin, 0);
            if (grid && grid->valueFilterButtonRect(c).isValid())
                needs.rwidth() += grid->valueFilterButtonRect(c).width() + 2;
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == c)
                needs.rwidth() += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, &option, header);
            const QSize has(header->sectionSize(c), header->height() / lines);
            if (!fits(needs, has))
                out << fault(header, QStringLiteral("column caption"), caption, needs, has);
        }
    }
}

void checkFooter(GridView *grid, QStringList &out)
{
    if (!grid->hasFooter())
        return;
    const QFontMetrics fm = grid->fontMetrics();
    for (int c = 0; c < grid->gridModel()->columnCount(); ++c) {
        const QString text = grid->footerText(c);
        if (text.isEmpty() || grid->isColumnHidden(c))
            continue;
        const QSize needs = textSize(fm, text, false) + QSize(6, 0);
        const QSize has = grid->footerTextRect(c).size();
        if (!fits(needs, has))
            out << fault(grid, QStringLiteral("footer"), text, needs, has);
    }
}

// A text widget's parent cuts what lies outside it (a scrolled page aside).
void checkInsideParent(QWidget *w, QStringList &out)
{
    QWidget *parent = w->parentWidget();
    // The viewport of a scroll area is the parent whose own parent is the area; a widget reaching
    // beyond it can be scrolled into view. A widget that is a window has its own place on the
    // screen and is not clipped by its parent.
    if (!parent || w->isWindow() || qobject_cast<QAbstractScrollArea *>(parent->parentWidget()))
        return;
    QString text;
    if (auto *label = qobject_cast<QLabel *>(w))
        text = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        text = button->text();
    else if (auto *box = qobject_cast<QGroupBox *>(w))
        text = box->title();
    if (text.trimmed().isEmpty() || parent->rect().contains(w->geometry()))
        return;
    // A widget wholly outside leaves an empty intersection and is reported as having 0x0.
    const QRect inside = w->geometry().intersected(parent->rect());
    out << fault(w, QStringLiteral("outside its parent"), text, w->size(), inside.size());
}

// The parts a control lays out itself.
bool laysOutItsParts(const QWidget *w)
{
    // These place their inner widgets by their own rules, so walkOverlaps does not compare the
    // direct children, but still goes down into them.
    return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QTabBar *>(w)
           || qobject_cast<const QTabWidget *>(w) || qobject_cast<const QSplitter *>(w)
           || qobject_cast<const QToolBar *>(w);
}

// Shown to the user: visible, and not of no size (a tab widget's page that
// no tab shows is left at none).
bool shown(QWidget *root, QWidget *w)
{
    // isVisibleTo asks whether w would show if root did, so a root that is not on screen can be
    // checked too. Root itself counts whatever its state.
    return w == root || (!w->isWindow() && w->isVisibleTo(root) && !w->size().isEmpty());
}

void walkCuts(QWidget *root, QWidget *w, QStringList &out)
{
    if (!shown(root, w))
        return;
    if (auto *label = qobject_cast<QLabel *>(w))
        checkLabel(label, out);
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        checkButton(button, out);
    else if (auto *box = qobject_cast<QGroupBox *>(w))
        checkGroupBox(box, out);
    else if (auto *bar = qobject_cast<QTabBar *>(w))
        checkTabBar(bar, out);
    else if (auto *header = qobject_cast<QHeaderView *>(w))
        checkHeader(header, out);
    if (auto *grid = qobject_cast<GridView *>(w))
        checkFooter(grid, out);
    if (w != root)
        checkInsideParent(w, out);
    for (QObject *child : w->children())
        if (auto *cw = qobject_cast<QWidget *>(child))
            walkCuts(root, cw, out);
}

void walkOverlaps(QWidget *root, QWidget *w, const QStringList &floating, QStringList &out)
{
    if (!shown(root, w) || floating.contains(w->objectName()))
        return;
    // A picture that only decorates lies under the controls by design (a background).
    QList<QWidget *> kids;
    for (QObject *child : w->children())
        if (auto *cw = qobject_cast<QWidget *>(child);
            cw && shown(root, cw) && !floating.contains(cw->objectName()) && !func_IsDecorative(cw))
            kids << cw;
    if (!laysOutItsParts(w)) {
        for (int i = 0; i < kids.size(); ++i)
            for (int j = i + 1; j < kids.size(); ++j) {
                const QRect common = kids.at(i)->geometry().intersected(kids.at(j)->geometry());
                // Both sides must exceed the slack: neighbours sharing an edge strip of 1 by 200
                // pass, a common area of 2 by 2 is reported.
                if (common.width() > kSlack && common.height() > kSlack)
                    out << QStringLiteral("overlap %1 and %2 (%3x%4)")
                               .arg(describeWidget(kids.at(i)), describeWidget(kids.at(j)))
                               .arg(common.width())
                               .arg(common.height());
            }
    }
    for (QWidget *cw : std::as_const(kids))
        walkOverlaps(root, cw, floating, out);
}

// Lets the layouts, the pending resizes and a header's delayed resize run.
void settle()
{
    // Handling one round's events can post new ones, so a single pass may leave sizes half done.
    // User input is held back so that a stray click or key cannot change the screen being
    // measured.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// A page shown for the first time lays out once its layouts are asked.
void layOut(QWidget *page)
{
    QList<QWidget *> widgets{page};
    widgets << page->findChildren<QWidget *>();
    // Nested pages are placed by their parents' passes: one pass a level.
    for (int pass = 0; pass < 3; ++pass) {
        for (QWidget *w : std::as_const(widgets)) {
            if (w->layout() && !w->isWindow())
                w->layout()->activate();
            // A tab widget places its pages on a resize only.
            if (auto *tab = qobject_cast<QTabWidget *>(w)) {
                // Old and new size are the same, as nothing really changes; sendEvent delivers at
                // once, so the pages are placed before the pass goes on.
                QResizeEvent resize(tab->size(), tab->size());
                QCoreApplication::sendEvent(tab, &resize);
            }
        }
        settle();
    }
}

void sweep(QWidget *root, QWidget *page, const QStringList &floating, QStringList &out)
{
    layOut(page);
    out << cutTexts(page) << overlappingSiblings(page, floating);
    const auto tabs = page->findChildren<QTabWidget *>();
    for (QTabWidget *tab : tabs) {
        if (!tab->isVisibleTo(root) || tab->window() != root->window())
            continue;
        // A tab widget within another's page is swept with that page.
        bool nested = false;
        for (QWidget *p = tab->parentWidget(); p && p != page; p = p->parentWidget())
            nested = nested || qobject_cast<QTabWidget *>(p);
        if (nested)
            continue;
        const int was = tab->currentIndex();
        for (int i = 0; i < tab->count(); ++i) {
            if (i == was || !tab->isTabVisible(i))
                continue;
            // This is a real page change: currentChanged is emitted, and slots connected to it run
            // during the check.
            tab->setCurrentIndex(i);
            // Where the tab widget's stack puts its page, at once.
            QWidget *shownPage = tab->widget(i);
            shownPage->setGeometry(shownPage->parentWidget()->contentsRect());
            sweep(root, shownPage, floating, out);
        }
        // Put back and settled before the next tab widget is measured, and so that the caller
        // finds the tab it had in front.
        tab->setCurrentIndex(was);
        settle();
    }
}

} // namespace

QStringList cutTexts(QWidget *root)
{
    QStringList out;
    if (root)
        walkCuts(root, root, out);
    return out;
}

QStringList overlappingSiblings(QWidget *root, const QStringList &floating)
{
    QStringList out;
    if (root)
        walkOverlaps(root, root, floating, out);
    return out;
}

QStringList layoutFaults(QWidget *root, const QStringList &floating)
{
    QStringList out;
    if (!root)
        return out;
    settle();
    sweep(root, root, floating, out);
    // Entries that read the same are kept once, in the order they were first found.
    out.removeDuplicates();
    return out;
}

} // namespace testing_support
