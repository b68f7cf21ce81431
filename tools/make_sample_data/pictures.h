#pragma once

#include <QString>

namespace corvane::sample {

// Draws the four pictures of the documents into the folder: the header logo
// NORDALogo.jpg, the cover pictures NordaCompany.jpg and Cooperator.jpg, and
// the head-title picture TessamBuilding.jpg. Needs a QGuiApplication.
void drawSamplePictures(const QString& picsFolder);

// Draws the program's icon, the insurer's emblem on a transparent square of
// size x size pixels, as a PNG file. Needs a QGuiApplication.
void drawProgramIcon(const QString& pngFile, int size);

}  // namespace corvane::sample
