#pragma once

#include <QString>

namespace corvane::sample {

// Draws the four pictures of the documents into the folder: the header logo
// NORDALogo.jpg, the cover pictures NordaCompany.jpg and Cooperator.jpg, and
// the head-title picture TessamBuilding.jpg. Needs a QGuiApplication.
void drawSamplePictures(const QString& picsFolder);

}  // namespace corvane::sample
