// The least a paint of a graph view's drawing can cost through QPainter alone: per vertex an 11 x 11
// bordered square and its Name label, per edge a line, taken once from the view's positions. It
// paints either every primitive or only those whose box meets the image.
#pragma once

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QString>

#include <unordered_map>
#include <vector>

#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Vertex.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/values/String.h"
#include "bx/views/GraphView.h"

namespace bxbench {

class PainterFloor {
public:
    explicit PainterFloor(bx::GraphView& view)
    {
        std::unordered_map<const bx::Vertex*, QPoint> at;
        for (const bx::GraphView::VertexEntry& entry : view.getVertexSequence()) {
            const QPoint p(view.getX(entry.vertex, entry.properties), view.getY(entry.vertex, entry.properties));
            at[entry.vertex] = p;
            QString label;
            if (bx::Name* name = entry.vertex->properties()->find<bx::Name>())
                label = QString::fromStdU16String(name->value());
            dots_.push_back({p, label});
        }
        for (const bx::GraphView::EdgeEntry& entry : view.getEdgeEntries())
            lines_.emplace_back(at[entry.edge->first()], at[entry.edge->second()]);
    }

    // Paints the part of the drawing from `origin` on into the image.
    void paint(QImage& image, QPoint origin, bool culled) const
    {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.translate(-origin);
        const QRect visible(origin, image.size());
        painter.setPen(Qt::black);
        for (const QLine& line : lines_)
            if (!culled || QRect(line.p1(), line.p2()).normalized().adjusted(-1, -1, 1, 1).intersects(visible))
                painter.drawLine(line);
        painter.setBrush(Qt::blue);
        for (const Dot& dot : dots_) {
            const QRect square(dot.at - QPoint(5, 5), QSize(11, 11));
            const QRect label(dot.at + QPoint(7, -14), QSize(80, 16));
            if (culled && !square.united(label).intersects(visible))
                continue;
            painter.drawRect(square);
            painter.drawText(label.bottomLeft(), dot.label);
        }
    }

private:
    struct Dot {
        QPoint at;
        QString label;
    };
    std::vector<Dot> dots_;
    std::vector<QLine> lines_;
};

}  // namespace bxbench
