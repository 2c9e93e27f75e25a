#pragma once
// The picture face of the app: the current screen drawn to an image with Cairo and Pango, from
// the same scene tree the terminal lists. First the 3D world through the screen's camera (the
// one of the highest depth without a target texture), then every canvas (the active scene's and
// the kept objects', by sorting order) by its rect transforms: images by their sprites or
// tints, raw images by their textures or the view of the camera that draws into them, texts,
// and the controls (a dimmed face when they cannot be used, a toggle's box, a slider's track,
// an input field's text, masked for a password, a dropdown's arrow); a scroll view shows its
// content within its own rect. An image whose sprite file
// holds no picture (one colour all over) is drawn in its tint with the sprite's name on it.
//
// Texts are laid out by Pango as plain text (no markup is read from them), with the Noto Sans
// CJK font for Korean, Chinese and Japanese; a text that is not valid UTF-8 or carries control
// characters is shown with those bytes replaced, and a very long one is cut.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Picture.h"

class PictureView {
public:
    // Where a text was drawn: its ink in picture pixels (row 0 at the top).
    struct DrawnText {
        std::string text;
        double left = 0, top = 0, right = 0, bottom = 0;
    };

    PictureView();
    ~PictureView();
    PictureView(const PictureView&) = delete;
    PictureView& operator=(const PictureView&) = delete;

    // The screen now, at the device screen's size.
    Picture Render();
    // The texts of the last picture, in the order drawn.
    const std::vector<DrawnText>& Texts() const { return texts_; }
    // Renders and writes a PNG file; empty on success, else what went wrong.
    std::string Save(const std::string& file);

private:
    class Painter;
    struct SpriteFile;
    // The pictures of sprite and texture files by resource path (null: no picture in it).
    std::map<std::string, std::shared_ptr<SpriteFile>> files_;
    std::vector<DrawnText> texts_;
};
