// The steps that build a composite of layers (copies, layers laid at a density, tinted
// onion frames, clears, backgrounds), recorded first and then run. When every layer
// reads by pieces, the block is cut into pieces of a row of tiles handed out over the
// processors and every step is done over one piece while it stays in the cache (in a
// buffer of the thread, streamed out to the block, when the first step writes every
// pixel); else the steps run one after the other over the whole block. The pixels are
// the same.
#pragma once

#include "core/pixel.h"
#include "project/layerbands.h"

#include <cstdint>
#include <vector>

class cLayer;
class cMultiProject;
struct RGBABlock;

class cCompositePlan {
public:
    cCompositePlan(cMultiProject* project, RGBABlock* block) : mProject(project), mBlock(block) {}

    // Every pixel transparent.
    void Clear();
    // The layer's picture at the frame copied (PUCopyProjectLayerImage), then scaled by
    // the layer's density below 255 when scale is set.
    void Copy(cLayer* layer, int frame, bool scale);
    // Laid over the block at an opacity factor, 0 to 1 (PUBlendProjectLayerImage).
    void Blend(cLayer* layer, int frame, double factor);
    // A tinted onion frame (BlendColorPelure).
    void Tint(cLayer* layer, int frame, float density, Pixel colour);
    // A background behind the block: mode 1 colour c1, 2 checkerboard of c1 and c2 anchored
    // at the block's (0, 0); other modes nothing.
    void Background(int mode, Pixel c1, Pixel c2);

    // Runs the plans (blocks of their project's size), each step in its order, and forgets
    // the steps. False when the load break cut the read of a layer short (a clip frame
    // refused, a layer left half laid): the blocks are then not the frame, not to be kept.
    // With stopOnBreak, a pending load break also stops the run itself, at its next piece
    // or a few steps on, which then answers false: for pictures made again when cut.
    static bool Run(cCompositePlan* const* plans, int count, bool stopOnBreak = false);
    bool Run(bool stopOnBreak = false)
    {
        cCompositePlan* self = this;
        return Run(&self, 1, stopOnBreak);
    }

    // Pieces are this many tiles across (a row of tiles down).
    static constexpr int kPieceTiles = 8;

    // Bytes a composite of a block of w x h holds for each layer it lays: its step,
    // and the cursors of the layer's rows in the buffers that each thread laying
    // its pieces keeps.
    static std::uint64_t LayerBytes(int w, int h);

private:
    enum eKind { kClear, kCopy, kCopyScaled, kBlend, kTint, kBackground };
    struct cStep {
        explicit cStep(eKind k) : kind(k) {}
        eKind kind;
        cLayer* layer = nullptr;
        int frame = 0;
        double factor = 0;
        int opacity = 0; // of a blend (LayerBlendOpacity)
        Pixel c1 = 0, c2 = 0;
        int mode = 0;
        cLayerBands bands;
    };
    class cPieces;
    class cStop;

    bool Fits() const;
    bool OpenBands();
    // False when a read was cut short or the run stopped.
    bool RunWhole(cStop& stop);
    // A piece laid a few rows at a time by every step; step after step over the whole piece
    // when the buffers for that cannot be had. Left half laid when the run stops.
    void RunPiece(int band, int col, int count, cStop& stop);
    void RunPieceByStep(int band, int col, int count, cStop& stop);

    cMultiProject* mProject;
    RGBABlock* mBlock;
    std::vector<cStep> mSteps;
};
