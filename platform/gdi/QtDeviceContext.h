// Making device contexts on Qt paint devices (for the window, the print job and tests).
#pragma once

#include "platform/gdi/DeviceContext.h"

#include <QImage>
#include <QPainter>

namespace bx::platform {

// A context drawing into the image, which must be Format_RGB32 and outlive the context
// (std::invalid_argument otherwise).
std::unique_ptr<DeviceContext> makeImageContext(QImage& image);

// A context drawing with a painter that the caller has begun (a QPrinter's for printing and print
// preview). The painter's own transform is kept beneath the viewport origin.
std::unique_ptr<DeviceContext> makePainterContext(QPainter& painter, bool isPrinter, bool isPrintPreview);

// The image of an image context; null for painter contexts.
QImage* contextImage(DeviceContext& context);
const QImage* contextImage(const DeviceContext& context);

}  // namespace bx::platform
