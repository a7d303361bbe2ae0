/*
 * Helpers shared by the behaviour tests find and dismiss message boxes, and swap the backend's web
 * and help handlers for lambdas that log each request instead of opening anything. The destructor
 * or TearDown undoes each swap by putting the desktop openers back.
 */
#include "behaviour_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QUrl>

#include "framework/qt/qt_backend.h"
#include "ui/resource.h"

namespace fokuro::testing {

std::vector<QMessageBox*> VisibleMessageBoxes() {
  std::vector<QMessageBox*> boxes;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
      boxes.push_back(box);
    }
  }
  return boxes;
}

void ClickOk(QMessageBox& box) {
  QAbstractButton* ok = box.button(QMessageBox::Ok);
  EXPECT_NE(ok, nullptr) << "the box has no OK button";
  if (ok != nullptr) {
    QTest::mouseClick(ok, Qt::LeftButton);
  } else {
    // Without an OK button the failure is still recorded, and done(Ok) ends the box anyway so it
    // does not stay on screen.
    box.done(QMessageBox::Ok);
  }
}

OpenedAddresses::OpenedAddresses() {
  // The lambda captures this, so the destructor has to replace it before the object is gone.
  Backend().SetWebHandler([this](std::string_view address) {
    Open(QUrl(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()))));
    return true;
  });
}

OpenedAddresses::~OpenedAddresses() {
  Backend().SetWebHandler(&framework::qt::OpenAddressWithDesktopOpener);
}

void OpenedAddresses::Open(const QUrl& url) {
  addresses.push_back(url.toString().toStdString());
}

void AppWindowTest::SetUp() {
  app.SetProgramNames(Backend().ModuleNames());
  Backend().SetHelpEngine(
      [this](framework::HWND, std::string_view file, unsigned command, std::uintptr_t data) {
        helpCalls.push_back({std::string(file), command, data});
        return helpStarts;
      });
}

void AppWindowTest::TearDown() {
  Backend().SetHelpEngine(&framework::qt::OpenHelpFileWithDesktopOpener);
  WindowTest::TearDown();
}

}  // namespace fokuro::testing
