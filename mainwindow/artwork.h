#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn at run time so that no image file has to
// travel with the installation.
namespace artwork {

// A globe with meridians and parallels and a position mark, `size` pixels
// square.
QPixmap Globe(int size);

// The picture at the top right of the main window: the globe and the
// program's name, 80 x 60 pixels.
QPixmap TitlePicture();

// The window icon: the globe at the usual icon sizes.
QIcon ProgramIcon();

}  // namespace artwork
