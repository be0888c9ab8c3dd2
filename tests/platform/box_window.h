// A fixture for the tests of a text box's entry: an active window holding
// the box and a sibling the focus can move to.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include "platform/controls.h"
#include "platform/screen.h"

namespace tavix {

class BoxWindowTest : public ::testing::Test {
  protected:
    // Makes the window, the box and its sibling; the window shown and active.
    void SetUp() override {
        window = new Screen;
        window->resize(400, 200);
        box = new TextBox(window, QStringLiteral("txtEntry"));
        box->setGeometry(10, 10, 100, 24);
        sibling = new TextBox(window, QStringLiteral("txtSibling"));
        sibling->setGeometry(10, 50, 100, 24);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override {
        if (!window.isNull()) delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPointer<Screen> window;
    TextBox* box = nullptr;
    TextBox* sibling = nullptr;
};

}  // namespace tavix
