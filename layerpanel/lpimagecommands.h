// The layer panel's commands on images of the current layer and on frames of
// the whole project.
#pragma once

int LPDeleteImages(int first, int last, int fromLeft);
void LPDeleteCurrentImages();
void LPDeleteSelectedImages();
int LPCopyImages();
int LPPasteImages();
void LPReverseSelection();
int LPInsertImage(int count);
int LPUserInsertImage();
int LPAddImage(int count, int duplicate);
int LPUserAddImage(int duplicate);
int LPDuplicateImage(int count);
int LPDuplicateImageAndChangePosition(int count);
void LPInsertTweenImagesToLayer(int count);
void LPUserInsertTweenImagesToLayer();
void LPDeleteCurrentImagesProject();
void LPDeleteSelectedImagesProject();
void LPUserInsertImageProject();
void LPUserAppendImageProject();
void LPUserDuplicateImageProject();
