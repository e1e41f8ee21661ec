// Files the service hands out: its pictures (only plain picture names of its own folder, never a
// path that leads elsewhere) and the project's README as the landing page of its ads.
#include <fstream>
#include <iterator>

#include "server/AdFields.h"
#include "server/http/RouteContext.h"

namespace qf::server {

namespace {

/// Games refuse larger pictures anyway.
constexpr std::uintmax_t kMaxServedFile = 8u * 1024 * 1024;

const char* pictureType(const std::string& name) {
  return name.ends_with(".png") ? "image/png" : "image/jpeg";
}

/// The file `name` inside `folder`, after following links; none when it is not a regular file
/// there (a link out of the folder counts as not there).
std::optional<std::filesystem::path> fileInside(const std::filesystem::path& folder,
                                                const std::string& name) {
  std::error_code ec;
  const auto root = std::filesystem::canonical(folder, ec);
  if (ec) return std::nullopt;
  const auto file = std::filesystem::canonical(root / name, ec);
  if (ec || file.parent_path() != root || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

bool readSmallFile(const std::filesystem::path& path, std::string& bytes) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxServedFile) return false;
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return static_cast<bool>(in) || in.eof();
}

void handlePicture(RouteContext& context, const httplib::Request& req, httplib::Response& res) {
  const std::string name = req.matches[1];
  const auto file = isPictureName(name) ? fileInside(context.config.picturesDir, name) : std::nullopt;
  std::string bytes;
  if (!file || !readSmallFile(*file, bytes)) {
    replyText(res, 404, "no such picture: " + name + "\n");
    return;
  }
  res.set_content(std::move(bytes), pictureType(name));
}

void handleReadme(RouteContext& context, httplib::Response& res) {
  std::string text;
  if (context.config.readmePath.empty() || !readSmallFile(context.config.readmePath, text)) {
    replyText(res, 404, "the README is not installed here\n");
    return;
  }
  res.set_content(std::move(text), "text/plain; charset=utf-8");
}

}  // namespace

void installFileRoutes(httplib::Server& http, RouteContext& context) {
  http.Get(R"(/pictures/([^/]+))", [&context](const httplib::Request& req, httplib::Response& res) {
    handlePicture(context, req, res);
  });
  http.Get("/readme",
           [&context](const httplib::Request&, httplib::Response& res) { handleReadme(context, res); });
}

}  // namespace qf::server
