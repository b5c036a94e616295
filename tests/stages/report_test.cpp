/*
 * Checks the output formats of the stage tools: catalogue JSON, solution text and PNG images. JSON
 * is compared both as raw text, which fixes key order and spacing, and after parsing, which checks
 * the values against the catalogue. The PNG test takes the encoded bytes apart with its own small
 * chunk reader and zlib, so the encoder is not judged by its own code.
 */
#include "tools/stages/report.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <string>

#include "tools/stages/png.h"
#include "tools/stages/samples.h"

namespace {

TEST(Export, JsonOfTheShippedCatalogue) {
  const std::vector<stages::Stage> all = stages::shippedCatalogue();
  const std::string text = stages::catalogueJson(all);
  EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos);
  // Each cell is written as column, then row, and the cells follow the board's order.
  EXPECT_EQ(text.rfind("{\"stages\":[{\"no\":1,\"board\":[[3,7],[4,7],[5,7],[6,7],[2,8],", 0), 0u);
  EXPECT_NE(text.find("\"hints\":[[6,9],[7,9],[5,10],[6,10]],\"counts\":[1,1,0,1,0,0,1,1,0,1,0,0,0,0,0,0,0,0,0,0,0,0]},{\"no\":2,"),
            std::string::npos);
  EXPECT_NE(text.find("{\"no\":100,"), std::string::npos);
  // The closing brackets end the last counts list, its stage, the stage list and the outer object,
  // with no newline after them.
  EXPECT_EQ(text.substr(text.size() - 4), "]}]}");

  const nlohmann::json json = nlohmann::json::parse(text);
  ASSERT_EQ(json.size(), 1u);
  ASSERT_EQ(json["stages"].size(), 100u);
  for (int i = 0; i < 100; ++i) {
    const auto& row = json["stages"][i];
    EXPECT_EQ(row["no"], i + 1);
    // Fatal, because the loop below indexes both boards by the same position.
    ASSERT_EQ(row["board"].size(), all[i].board.size());
    for (size_t c = 0; c < all[i].board.size(); ++c) {
      EXPECT_EQ(row["board"][c][0], all[i].board[c].col);
      EXPECT_EQ(row["board"][c][1], all[i].board[c].row);
    }
    EXPECT_EQ(row["hints"].size(), all[i].hints.size());
    EXPECT_EQ(row["counts"].get<std::vector<int>>(), std::vector<int>(all[i].counts.begin(), all[i].counts.end()));
  }
  EXPECT_TRUE(json["stages"][99]["hints"].empty());
}

TEST(Solve, TextNamesEveryPieceAndDrawsTheBoard) {
  const stages::Stage s = stages::sampleStage(1);
  // Fields are kind, rotation, column and row. Only two pieces are laid, so most cells stay open.
  // Each text line has two leading spaces before column 0, which puts the piece at column 6 in
  // position 8.
  const std::vector<stages::Placement> solution = {{0, 0, 1, 10}, {1, 1, 6, 8}};
  // Rows 7..10 of the board, a letter per piece, '.' for cells still open.
  EXPECT_EQ(stages::solutionText(s, solution),
            "kind 0 rot 0 at 1,10\n"
            "kind 1 rot 1 at 6,8\n"
            "     ....   \n"
            "    ... b   \n"
            "   .....b.  \n"
            "   aa ..b   \n");
}

struct Chunk {
  std::string type;
  std::string data;
};

// Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so the next one
// starts 12 + length further on. A 13-byte IHDR at 8 puts the next chunk at 33.
std::vector<Chunk> chunks(const std::vector<uint8_t>& png) {
  auto be32 = [&](size_t at) {
    // Widened before shifting, since a byte would be promoted to a signed int and could overflow
    // at 24 bits.
    return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
  };
  std::vector<Chunk> out;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = be32(at);
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    const std::string data(png.begin() + at + 8, png.begin() + at + 8 + length);
    // The checksum covers the type and the data but not the length field.
    const uLong crc = crc32(0L, &png[at + 4], 4 + length);
    EXPECT_EQ(crc, be32(at + 8 + length)) << type;
    out.push_back({type, data});
    at += 12 + length;
  }
  return out;
}

TEST(Png, EncodesRowsWithoutLoss) {
  stages::Picture pic(3, 2, 0x102030);
  pic.fill(1, 1, 5, 5, 0xFF8000);  // clipped to the picture
  const std::vector<uint8_t> png = stages::encodePng(pic);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin(), png.begin() + 8), "\x89PNG\r\n\x1a\n");
  const std::vector<Chunk> all = chunks(png);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].type, "IHDR");
  // Width 3, height 2, 8 bits per channel, colour type 2 for RGB. The explicit length is needed
  // because the literal contains zero bytes.
  EXPECT_EQ(all[0].data, std::string("\0\0\0\3\0\0\0\2\x08\x02\0\0\0", 13));
  EXPECT_EQ(all[1].type, "IDAT");
  EXPECT_EQ(all[2].type, "IEND");
  std::string raw(64, '\0');
  // Holds the buffer's capacity going in and the unpacked size coming out.
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(&raw[0]), &rawSize,
                       reinterpret_cast<const Bytef*>(all[1].data.data()), all[1].data.size()),
            Z_OK);
  raw.resize(rawSize);
  // Each row is a filter byte of 0 and three RGB pixels, so 2 * (1 + 9) = 20 bytes. The fill
  // reaches only the last two pixels of the second row.
  EXPECT_EQ(raw, std::string("\0\x10\x20\x30\x10\x20\x30\x10\x20\x30"
                             "\0\x10\x20\x30\xFF\x80\0\xFF\x80\0", 20));
}

TEST(Png, UnwritablePathIsAnError) {
  std::string error;
  // The directory does not exist, so opening the file fails; the caller must get both false and a
  // message.
  EXPECT_FALSE(stages::writePng("/nonexistent-dir/atlas.png", stages::Picture(1, 1, 0), &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
