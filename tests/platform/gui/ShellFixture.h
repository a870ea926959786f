/*
 * Builds a running program for the tests derived from ShellTest: an application with one document
 * template, whose factories make the test document, child frame and view, and a shown main frame.
 * Opening a document through the template runs those factories, and the child frame then fills its
 * splitter with two more test views. The journal is shared by the whole test program, so each
 * test's setup empties it first.
 */
#pragma once

// A small program on the framework layer: an MDI main frame, one document type whose child
// frames split into two views, and a journal of which handler ran.
#include "platform/gui/DocTemplate.h"
#include "platform/gui/Document.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SplitterWnd.h"
#include "platform/gui/View.h"
#include "platform/gui/WinApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QIODevice>

#include <string>
#include <vector>

inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

class TestDoc : public CDocument
{
public:
    QByteArray content = "chart";
    bool failLoad = false;
    bool Serialize(QIODevice& file, bool storing) override
    {
        if (storing)
            return file.write(content) == content.size();
        content = file.readAll();
        // The content is replaced before the load is judged, so a failed load still leaves the new
        // bytes in the document.
        return !failLoad && !content.startsWith("bad");
    }
};

class TestView : public CView
{
};

class TestChild : public CMDIChildWnd
{
public:
    CSplitterWnd splitter;
    bool OnCreateClient(CCreateContext* context) override
    {
        // The panes must exist before views can be put into them; a false from any step here
        // reports the client area as not created.
        if (!splitter.CreateStatic(this, 1, 2))
            return false;
        const auto newView = [] { return new TestView; };
        return splitter.CreateView(0, 0, newView, QSize(200, 100), context) &&
               splitter.CreateView(0, 1, newView, QSize(200, 100), context);
    }
};

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Journal().clear();
        Resources::SetRoot(QStringLiteral(ORVANTA_FIXTURES "/shell"));
        app = std::make_unique<CWinApp>(QStringLiteral("Orvanta50esp"));
        app->LoadStdProfileSettings(4);
        app->AddDocTemplate(new CDocTemplate(
            902, [] { return new TestDoc; }, [] { return new TestChild; }, [] { return new TestView; },
            QStringLiteral("\nOrvant\nKV\nOrvanta Document\n.kvd\nOrvanta.Document\nOrvant Document\n")));
        main = new CMDIFrameWnd;
        main->SetTitle(QStringLiteral("Orvanta"));
        // A failure here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(main->LoadFrame(901));
        app->m_pMainWnd = main;
        main->GetWidget()->resize(800, 600);
        main->ShowWindow(5);
    }

    void TearDown() override
    {
        app.reset();
        // Objects handed to deleteLater wait for an event loop, which the tests do not run; this
        // deletes them now, before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Resources::SetRoot(QStringLiteral(":/"));
    }

    // The cast holds because the only template added in SetUp makes its documents as TestDoc. The
    // empty name asks for a new document instead of a file.
    TestDoc* NewDocument() { return static_cast<TestDoc*>(app->GetTemplates().front()->OpenDocumentFile(QString())); }
    std::vector<CDocument*> Documents() const { return app->GetTemplates().front()->GetDocuments(); }

    std::unique_ptr<CWinApp> app;
    CMDIFrameWnd* main = nullptr;
};
