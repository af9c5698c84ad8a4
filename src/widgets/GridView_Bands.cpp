// The grid view's bands: captions over groups of columns on one or more
// levels, records drawn on several lines under a band, and the band header
// that paints them above the column captions.
#include "widgets/GridView.h"

#include <climits>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include "widgets/AccessName.h"

// The returned index is the handle the other band methods take.
int GridView::addBand(const QString &caption, int parentBand)
{
    // A parent must already exist: the bounds are checked before the append, so a band can name
    // neither itself nor a later band, and any other value makes it a top-level band (-1). The
    // walks up through bandParent() rely on this to end.
    m_bands.append({caption, parentBand >= 0 && parentBand < bandCount() ? parentBand : -1, true});
    updateGeometries();
    return bandCount() - 1;
}

void GridView::setBandCaption(int band, const QString &caption)
{
    if (band < 0 || band >= bandCount())
        return;
    m_bands[band].caption = caption;
    updateGeometries();
}

int GridView::bandLevel(int band) const
{
    int level = 0;
    // Parents always come before their children, so the walk ends.
    for (int b = bandParent(band); b >= 0; b = bandParent(b))
        ++level;
    return level;
}

// Hidden bands count too, so hiding the deepest band does not lower the result; without bands it
// is 0.
int GridView::bandLevels() const
{
    int levels = 0;
    for (int b = 0; b < bandCount(); ++b)
        levels = qMax(levels, bandLevel(b) + 1);
    return levels;
}

// Only the band's own flag changes. Bands inside it are hidden through isBandVisible(), which
// walks up the parents, and get their own state back when this one is shown again.
void GridView::setBandVisible(int band, bool visible)
{
    if (band < 0 || band >= bandCount())
        return;
    m_bands[band].visible = visible;
    applyLayout();
}

bool GridView::isBandVisible(int band) const
{
    if (band < 0 || band >= bandCount())
        return false;
    for (int b = band; b >= 0; b = bandParent(b))
        if (!m_bands.at(b).visible)
            return false;
    return true;
}

void GridView::setColumnBand(const QString &name, int band, int line)
{
    const int c = columnIndex(name);
    if (c < 0 || band < 0 || band >= bandCount())
        return;
    m_columnBands.insert(c, band);
    // A negative line becomes 0, so no column is placed above the first line of a record.
    m_columnLines.insert(c, qMax(0, line));
    applyLayout();
}

void GridView::setColumnSpansLines(const QString &name, bool span)
{
    const int c = columnIndex(name);
    if (c < 0)
        return;
    if (span)
        m_spanningColumns.insert(c);
    else
        m_spanningColumns.remove(c);
    applyLayout();
}

// Cuts a cell's rectangle into one strip per record line and joins neighbouring strips that hold
// the same column. With three lines, a height of 50 and the stack 4, 4, 7, column 4 gets one run
// 32 high and column 7 gets the last 18.
QList<GridView::LineRun> GridView::lineRuns(const QList<int> &stack, const QRect &rect, int column) const
{
    const int lines = recordLines();
    const int height = rect.height() / lines;
    QList<LineRun> runs;
    for (int line = 0; line < lines; ++line) {
        const int c = stack.isEmpty() && line == 0 ? column : stack.value(line, -1);
        const int top = rect.top() + line * height;
        // The last line takes what the division left.
        const int bottom = line == lines - 1 ? rect.bottom() : top + height - 1;
        // Blank lines (-1) are not joined, so each stays a run of its own.
        if (!runs.isEmpty() && c >= 0 && runs.last().column == c)
            runs.last().rect.setBottom(bottom);
        else
            runs.append({c, QRect(QPoint(rect.left(), top), QPoint(rect.right(), bottom))});
    }
    return runs;
}

// A band counts as within itself; a negative band is within none.
bool GridView::isBandWithin(int band, int outer) const
{
    for (int b = band; b >= 0; b = bandParent(b))
        if (b == outer)
            return true;
    return false;
}

// Shares the width among the shown columns of the band and of the bands nested in it: 100 over
// three columns gives 33, 33 and 34.
void GridView::setBandWidth(int band, int width)
{
    QList<int> columns;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!isColumnHidden(c) && isBandWithin(columnBand(c), band))
            columns << c;
    // Also keeps the division below from dividing by zero.
    if (columns.isEmpty())
        return;
    const int each = width / int(columns.size());
    for (const int c : columns)
        setColumnWidth(c, each);
    // The last screen column takes what the division left.
    setColumnWidth(columns.last(), width - each * int(columns.size() - 1));
}

// The highest line given to a column, plus one. It is at least 1, which lineRuns() needs as it
// divides by it.
int GridView::recordLines() const
{
    int lines = 1;
    for (const int line : m_columnLines)
        lines = qMax(lines, line + 1);
    return lines;
}

// The height is that of one band level, not of the whole band header.
void GridView::setBandHeaderHeight(int height)
{
    m_bandHeight = height;
    updateGeometries();
}

// The band captions, one row per band level, drawn over the span of each
// band's shown columns on line 0.
class GridBandHeader : public QWidget
{
public:
    explicit GridBandHeader(GridView *view) : QWidget(view), m_view(view)
    {
        // Painting reads the sections' positions afresh, so whatever moves or resizes them only
        // has to ask for a repaint.
        auto repaint = [this] { update(); };
        connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
        connect(view->horizontalHeader(), &QHeaderView::sectionMoved, this, repaint);
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QHeaderView *header = m_view->horizontalHeader();
        const int rowHeight = m_view->bandHeaderHeight();
        for (int band = 0; band < m_view->bandCount(); ++band) {
            if (!m_view->isBandVisible(band))
                continue;
            // These start values survive when the band has no shown column; left then stays above
            // right and the band is skipped below.
            int left = INT_MAX;
            int right = INT_MIN;
            for (int c = 0; c < m_view->gridModel()->columnCount(); ++c) {
                if (m_view->isColumnHidden(c) || !inBand(m_view->columnBand(c), band))
                    continue;
                const int x = header->sectionViewportPosition(c);
                // The span runs from the leftmost to the rightmost shown column, so it also covers
                // a foreign column moved between them.
                left = qMin(left, x);
                right = qMax(right, x + header->sectionSize(c));
            }
            if (left > right)
                continue;
            // Made anew for each band, so one band's text colour does not carry over to the next.
            QStyleOptionHeader option;
            option.initFrom(this);
            option.rect = QRect(left, m_view->bandLevel(band) * rowHeight, right - left, rowHeight);
            option.text = m_view->bandCaption(band);
            if (const QColor color = m_view->bandTextColor(band); color.isValid())
                option.palette.setColor(QPalette::ButtonText, color);
            option.textAlignment = Qt::AlignCenter;
            style()->drawControl(QStyle::CE_Header, &option, &painter, this);
        }
    }

private:
    bool inBand(int band, int outer) const { return m_view->isBandWithin(band, outer); }
    GridView *m_view;
};

void GridView::placeBandHeader()
{
    if (!hasBands()) {
        // The widget is kept for when bands are in use again.
        if (m_bandHeader)
            m_bandHeader->hide();
        return;
    }
    if (!m_bandHeader) {
        m_bandHeader = new GridBandHeader(this);
        proc_MarkDecorative(m_bandHeader);
    }
    const int bandsHeight = bandLevels() * m_bandHeight;
    const QRect headerRect = horizontalHeader()->geometry();
    const QMargins margins = viewportMargins();
    // A grid may show its bands without the column captions under them.
    const int captionsHeight = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    // Only the top margin changes here; the bottom one holds the footer's room, set by
    // placeFooter(). Two levels of 20 over captions of 24 give a top margin of 64.
    setViewportMargins(margins.left(), captionsHeight + bandsHeight, margins.right(), margins.bottom());
    // The table placed its header at the top of the frame; the bands take that place.
    const int top = contentsRect().top();
    m_bandHeader->setGeometry(headerRect.left(), top, headerRect.width(), bandsHeight);
    horizontalHeader()->setGeometry(headerRect.left(), top + bandsHeight, headerRect.width(), headerRect.height());
    m_bandHeader->show();
    // Setting the same geometry again repaints nothing, so a change of caption alone needs this.
    m_bandHeader->update();
}

void GridView::setBandTextColor(int band, const QColor &color)
{
    if (band < 0 || band >= bandCount())
        return;
    // An invalid colour brings back the palette's own. No layout depends on the colour, so a
    // repaint is enough.
    m_bands[band].color = color;
    if (m_bandHeader)
        m_bandHeader->update();
}
