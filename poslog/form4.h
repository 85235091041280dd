#pragma once

// The way point dialog "Way Point ...": the position copied from the main
// window in read-only boxes, a name typed by the user, "&Save" appends the
// way point to the position log.

#include <QWidget>

#include "common/platform_services.h"

class QLabel;
class QLineEdit;
class QPushButton;

class Form4 : public QWidget {
    Q_OBJECT
  public:
    // The services outlive the window.
    explicit Form4(platform::Services services, QWidget* parent = nullptr);

    // "&Save": appends the way point line built from the name and the six
    // boxes and hides the dialog. When the line cannot be written the user
    // is told why and the dialog stays open with the name.
    void Command1_Click();

    QLabel* Label1;         // "Name:"
    QLineEdit* Text1;       // name, at most 25 characters
    QLabel* Label7;         // "GMT:"
    QLineEdit* Text7;       // time
    QLabel* Label2;         // "Latitude:"
    QLineEdit* Text2;       // latitude
    QLabel* Label3;         // "Longitude:"
    QLineEdit* Text3;       // longitude
    QLabel* Label4;         // "Speed (knots):"
    QLineEdit* Text4;       // speed
    QLabel* Label5;         // "Course:"
    QLineEdit* Text5;       // course
    QLabel* Label6;         // "Altitude:"
    QLineEdit* Text6;       // altitude
    QPushButton* Command1;  // "&Save"

  private:
    platform::Services services_;
};
