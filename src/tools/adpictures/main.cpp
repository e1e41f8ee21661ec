// quadflight-ad-pictures OUTDIR: draws the house-ad and ad-fill pictures that quadflight-server
// serves (assets/server/pictures/ holds its output).
#include <algorithm>
#include <iostream>
#include <string>

#include "tools/adpictures/Canvas.h"
#include "tools/adpictures/Encode.h"

namespace {

using qf::adpictures::Canvas;
using qf::adpictures::Rgb;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kInk{24, 28, 40};

struct Picture {
  const char* file;
  int width, height;
  Rgb top, bottom, rotors;
  const char* title;
  const char* subtitle;
};

void centred(Canvas& canvas, int y, int scale, const std::string& text, Rgb colour, int left) {
  const int x = left + (canvas.width() - left - Canvas::textWidth(text, scale)) / 2;
  canvas.text(x + scale / 2, y + scale / 2, scale, text, kInk);  // shadow
  canvas.text(x, y, scale, text, colour);
}

Canvas draw(const Picture& p) {
  Canvas canvas(p.width, p.height);
  canvas.verticalGradient(p.top, p.bottom);
  const bool strip = p.height * 3 < p.width;
  const float droneSize = strip ? p.height * 0.8f : p.height * 0.55f;
  const int left = static_cast<int>(droneSize * 1.2f);
  canvas.drone(left * 0.5f, p.height * 0.5f, droneSize, kInk, kWhite);
  // The largest text that fits beside the drone with a margin.
  const int room = p.width - left - p.width / 16;
  const int titleScale =
      std::max(1, std::min(p.height / (strip ? 12 : 16), room / Canvas::textWidth(p.title, 1)));
  const int subtitleScale =
      p.subtitle[0] ? std::max(1, std::min(titleScale * 2 / 3, room / Canvas::textWidth(p.subtitle, 1))) : 1;
  const int block = 7 * titleScale + (p.subtitle[0] ? 4 * subtitleScale + 7 * subtitleScale : 0);
  const int top = (p.height - block) / 2;
  centred(canvas, top, titleScale, p.title, kWhite, left);
  if (p.subtitle[0])
    centred(canvas, top + 7 * titleScale + 4 * subtitleScale, subtitleScale, p.subtitle, kWhite, left);
  return canvas;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: quadflight-ad-pictures OUTDIR\n";
    return 2;
  }
  const std::string dir = argv[1];
  const Picture pictures[] = {
      {"velmox-fly.png", 512, 256, {90, 170, 240}, {30, 90, 170}, {255, 255, 255}, "QUADFLIGHT", "FLY FREE"},
      {"velmox-race.jpg",
       512,
       256,
       {250, 170, 70},
       {200, 60, 60},
       {255, 255, 255},
       "QUADFLIGHT",
       "RACE THE CLOCK"},
      {"velmox-coins.png",
       512,
       256,
       {110, 200, 120},
       {30, 120, 70},
       {255, 255, 255},
       "QUADFLIGHT",
       "EARN COINS"},
      {"fill-banner.png", 640, 100, {60, 70, 160}, {30, 30, 90}, {255, 255, 255}, "QUADFLIGHT - FLY NOW", ""},
      {"fill-interstitial.jpg",
       800,
       480,
       {120, 90, 200},
       {40, 30, 110},
       {255, 255, 255},
       "QUADFLIGHT",
       "TAP TO READ MORE"},
      {"fill-rewarded.png",
       800,
       480,
       {240, 200, 60},
       {200, 120, 20},
       {255, 255, 255},
       "QUADFLIGHT",
       "WATCH TO EARN COINS"},
  };
  try {
    for (const auto& p : pictures) {
      const Canvas canvas = draw(p);
      const std::string path = dir + "/" + p.file;
      if (std::string(p.file).ends_with(".png")) {
        qf::adpictures::writePng(canvas, path);
      } else {
        qf::adpictures::writeJpeg(canvas, path, 85);
      }
      std::cout << path << "\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "quadflight-ad-pictures: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
