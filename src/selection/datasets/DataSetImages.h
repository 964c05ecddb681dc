#pragma once
// The pictures of the data-set dialogs, drawn by the program: strips of 16-pixel images on
// magenta, which the image lists make transparent.
//   Tree and row images: 0 data-set file, 1 base well file (plain), 2 open group folder,
//   3 closed group folder, 4 base well file selected, 5 base well file, 6 data-set-only well
//   selected, 7 data-set-only well, 8 shot-trace file.
//   Row state images: 0 none, 1 not chosen, 2 chosen, 3 chosen while several may be.
#include <QImage>
#include <QRgb>

namespace datasetimages {

constexpr int kTreeBitmap = 127;
constexpr int kStateBitmap = 135;
constexpr int kImageSize = 16;
constexpr QRgb kMask = 0xFF00FF;

QImage TreeStrip();
QImage StateStrip();

} // namespace datasetimages
