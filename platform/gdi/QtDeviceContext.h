// Making device contexts on Qt paint devices (for the window, the print job and tests).
#pragma once

#include "platform/gdi/DeviceContext.h"

#include <QImage>
#include <QPainter>

namespace bx::platform {

// A context drawing into the image, which must be Format_RGB32 and outlive the context
// (std::invalid_argument otherwise). The image holds device pixels (its own ratio stays 1); the
// context draws at pixelRatio device pixels per logical pixel (std::invalid_argument when out of
// PixelScale's range).
std::unique_ptr<DeviceContext> makeImageContext(QImage& image, double pixelRatio = 1.0);

// A context drawing with a painter that the caller has begun (a QPrinter's for printing and print
// preview). The painter's own transform is kept beneath the viewport origin.
std::unique_ptr<DeviceContext> makePainterContext(QPainter& painter, bool isPrinter, bool isPrintPreview);

// The image of an image context; null for painter contexts.
QImage* contextImage(DeviceContext& context);
const QImage* contextImage(const DeviceContext& context);

}  // namespace bx::platform
