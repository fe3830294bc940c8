// Build step: makes the atlases of the game's two fonts once, with the same
// code the game would run (bake_font_atlas), and writes them out as a C++
// source that is compiled into the game, so that no start pays for them.
//   bake_fonts OUT.cpp BOLD.ttf REGULAR.ttf
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "desktop/render/FontAtlas.h"

namespace {

// Exact: a float as a hexadecimal literal.
std::string exact(float f) {
    char text[64];
    std::snprintf(text, sizeof text, "%af", static_cast<double>(f));
    return text;
}

void write_atlas(std::ostream& out, const char* name, const platform::FontAtlasData& atlas) {
    const std::string prefix = std::string("k") + name;
    out << "const char32_t " << prefix << "Codepoints[] = {";
    for (std::size_t i = 0; i < atlas.glyphs.size(); ++i) {
        out << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned long>(atlas.glyphs[i].first) << "u,";
    }
    out << "\n};\n\nconst Glyph " << prefix << "Glyphs[] = {\n";
    for (const auto& [cp, g] : atlas.glyphs) {
        out << "    {" << exact(g.advance) << ", " << exact(g.x0) << ", " << exact(g.y0) << ", " << exact(g.x1)
            << ", " << exact(g.y1) << ", " << exact(g.u0) << ", " << exact(g.v0) << ", " << exact(g.u1) << ", "
            << exact(g.v1) << "},\n";
    }
    out << "};\n\nconst KerningPair " << prefix << "Kerning[] = {\n";
    for (const platform::KerningPair& k : atlas.kerning) {
        out << "    {" << static_cast<unsigned long>(k.first) << "u, " << static_cast<unsigned long>(k.second)
            << "u, " << exact(k.advance) << "},\n";
    }
    // The picture as one string: three-digit octal escapes never run on
    // into a following digit, and printable bytes stand as themselves.
    out << "};\n\nconst char " << prefix << "Pixels[] =";
    for (std::size_t i = 0; i < atlas.pixels.size(); ++i) {
        if (i % 64 == 0) out << "\n    \"";
        const unsigned char c = atlas.pixels[i];
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"' && c != '?') {
            out << static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out << escape;
        }
        if (i % 64 == 63 || i + 1 == atlas.pixels.size()) out << '"';
    }
    out << ";\n\n}  // namespace\n\nextern const BakedFontAtlas kBaked" << name << "Font = {\n    " << exact(atlas.ascent)
        << ", " << exact(atlas.descent) << ", " << exact(atlas.line_gap) << ", " << atlas.width << ", "
        << atlas.height << ",\n    " << prefix << "Codepoints, " << prefix << "Glyphs, " << atlas.glyphs.size()
        << ", " << prefix << "Kerning, " << atlas.kerning.size() << ", " << prefix << "Pixels,\n};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bake_fonts OUT.cpp BOLD.ttf REGULAR.ttf\n");
        return 2;
    }
    const std::filesystem::path out_path = argv[1];
    const std::filesystem::path partial = out_path.string() + ".partial";
    try {
        std::ofstream out(partial);
        out << "// Made by the build (src/desktop/render/tools/bake_fonts.cpp) from " << argv[2] << " and " << argv[3]
            << ".\n// Not to be edited: it is made again whenever the fonts or the atlas code change.\n"
            << "#include \"desktop/render/FontAtlas.h\"\n\nnamespace platform {\n\n";
        const char* names[2] = {"Bold", "Regular"};
        for (int i = 0; i < 2; ++i) {
            out << "namespace {\n\n";
            write_atlas(out, names[i], platform::bake_font_atlas(argv[2 + i]));
        }
        out << "}  // namespace platform\n";
        out.close();
        if (!out) throw std::runtime_error("cannot write " + partial.string());
        std::filesystem::rename(partial, out_path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bake_fonts: %s\n", e.what());
        std::filesystem::remove(partial);
        return 1;
    }
    return 0;
}
