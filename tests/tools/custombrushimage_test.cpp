/*
 * Checks how a brush record hands out its images and who owns them. A still brush returns the
 * block it was given, while a sequence stores the images put into it and decodes one again when it
 * becomes current. A brush whose file cannot be read must still answer with an empty image of its
 * own size. Records are counted, so a duplicate is the same pointer with one more holder and needs
 * its own free.
 */
#include "tools/custombrush/brushimage.h"

#include "project/packanim.h"
#include "raster/rgbablock.h"

#include "tests/project/packfixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Levels lie ten apart, so Grey(2) is 20 and Grey(3) is 30. An index above 25 would no longer fit
// a byte.
Pixel Grey(int i)
{
    return nPixel::Make(255, 10 * i, 10 * i, 10 * i);
}

TEST(CustomBrushImage, StillBrushKeepsItsImage)
{
    cb_ImageAnim* anim = cb_NewAnim(5, 3, 1.0, 0);
    ASSERT_NE(anim, nullptr);
    RGBABlock* block = AllocBlock(5, 3);
    block->Fill(Grey(7));
    anim->SetImage(block);
    EXPECT_EQ(cb_GetSizeAnim(anim), 1);
    // Both -1 and an index past the single image give back the block by pointer, not a copy.
    EXPECT_EQ(cb_GetImage(anim, -1), block);
    EXPECT_EQ(cb_GetImage(anim, 3), block);
    cb_FlushImage(anim);
    EXPECT_EQ(anim->Image, block);
    EXPECT_EQ(cb_PutImage(anim), 1);
    EXPECT_EQ(anim->ImageIndex, -1);

    // Read back resampled into a larger block.
    RGBABlock* dest = AllocBlock(10, 6);
    // The target is twice as large both ways, so its last pixel shows that the resampling fills
    // the far corner.
    EXPECT_EQ(anim->GetImage(0, dest), 1);
    EXPECT_EQ(dest->pixels[10 * 6 - 1], Grey(7));
    rgbablock_free(dest);
    cb_FreeAnim(anim);

    // Null records answer what is stated for them.
    EXPECT_EQ(cb_GetSizeAnim(nullptr), 1);
    EXPECT_EQ(cb_GetImage(nullptr, 0), nullptr);
    EXPECT_EQ(cb_PutImage(nullptr), 0);
    EXPECT_EQ(cb_DuplicateAnim(nullptr), nullptr);
    cb_FreeAnim(nullptr);
}

TEST(CustomBrushImage, VanishedFileReadsAsOneEmptyImage)
{
    cb_ImageAnim* anim = cb_NewAnim(3, 2, 1.0, 0);
    anim->SetAnim(nullptr, "/nowhere/brush.png");
    EXPECT_EQ(cb_GetSizeAnim(anim), 1);
    RGBABlock* dest = AllocBlock(3, 2);
    dest->Fill(Grey(4));
    // The earlier fill makes the clearing visible: a failed read returns 0 and must leave no old
    // pixels in dest.
    EXPECT_EQ(anim->GetImage(0, dest), 0);
    EXPECT_EQ(dest->pixels[0], 0u);
    RGBABlock* image = cb_GetImage(anim, -1);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 3);
    // The same read now succeeds, because the call above left an empty image in the record.
    EXPECT_EQ(anim->GetImage(0, dest), 1);
    rgbablock_free(dest);
    cb_FreeAnim(anim);
}

TEST(CustomBrushImage, LastHolderFreesAndDeletesTheFile)
{
    char path[] = "/tmp/brushimageXXXXXX";
    int const fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    cb_ImageAnim* anim = cb_NewAnim(2, 2, 1.0, 0);
    // The record gets a heap copy of the name, as path is still needed after the last free.
    anim->RemoveFile = strdup(path);
    EXPECT_EQ(cb_DuplicateAnim(anim), anim);
    EXPECT_EQ(anim->RefCount, 2);
    cb_FreeAnim(anim);
    EXPECT_EQ(access(path, F_OK), 0);
    cb_FreeAnim(anim);
    EXPECT_NE(access(path, F_OK), 0);
}

TEST(CustomBrushImage, MakersRefuseEmptyInput)
{
    EXPECT_EQ(Custombrush16FromBlock(nullptr, nullptr), 0);
    EXPECT_EQ(Custombrush16FromAnim(nullptr, nullptr), 0);
    EXPECT_EQ(Custombrush16FromBlockHandle(nullptr, nullptr, 0, 0), 0);
}

} // namespace

namespace {

// A sequence brush needs the image cache its packed images live in.
class CustomBrushSequence : public PackTest {};

} // namespace

// Asking for -1, filling the block and putting it back appends one image, so three rounds leave
// indices 0 to 2 holding Grey(1) to Grey(3).
TEST_F(CustomBrushSequence, AnImageIsDecodedOnceWhileItIsCurrent)
{
    cb_ImageAnim* anim = cb_NewAnim(6, 4, 1.0, 1);
    ASSERT_NE(anim, nullptr);
    for (int i = 0; i < 3; ++i) {
        RGBABlock* image = cb_GetImage(anim, -1);
        ASSERT_NE(image, nullptr);
        image->Fill(Grey(i + 1));
        ASSERT_NE(cb_PutImage(anim), 0) << i;
    }
    ASSERT_EQ(cb_GetSizeAnim(anim), 3);

    RGBABlock* current = cb_GetImage(anim, 1);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->pixels[0], Grey(2));
    // A mark in the cached image survives reading the same image again: it is
    // not decoded a second time.
    current->pixels[0] = Grey(20);
    EXPECT_EQ(cb_GetImage(anim, 1), current);
    EXPECT_EQ(current->pixels[0], Grey(20));
    EXPECT_EQ(cb_GetImage(anim, -1)->pixels[0], Grey(20));
    // Another image replaces it; coming back decodes the stored one again.
    EXPECT_EQ(cb_GetImage(anim, 2)->pixels[0], Grey(3));
    // The mark was never put back, so it is lost with the cached image and the stored Grey(2)
    // returns.
    EXPECT_EQ(cb_GetImage(anim, 1)->pixels[0], Grey(2));
    cb_FreeAnim(anim);
}
