// The document and view the shell runs with until the editor's own take their place: an empty
// document that reads nothing and writes nothing, and a blank white window.
#pragma once

#include "platform/framework/Document.h"
#include "platform/framework/DocumentView.h"

#include <QWidget>

#include <memory>

class StandInDocument final : public platform::Document {
public:
    // Accepts a readable file without reading it.
    bool onOpenDocument(const QString& path) override;
    // Refuses: an empty stand-in must never replace a real file.
    bool onSaveDocument(const QString& path) override;
};

class BlankView final : public platform::DocumentView {
public:
    BlankView();
    QWidget& widget() override { return *m_widget; }

private:
    std::unique_ptr<QWidget> m_widget;
};
