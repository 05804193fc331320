#pragma once
// The product's pictures, drawn in code: the logo (a football on a green field) and the
// product name as a picture.

#include <QPixmap>

namespace zlv {

QPixmap ProductLogo(int width, int height);
QPixmap ProductNamePicture(int width, int height);

} // namespace zlv
