// Small builders the equation generator's phases share: a product
// equation, the folded and unfolded moment components of a weight, and the
// image format code of an icon picture's file name.
#pragma once

class EquationNode;
class EquationTree;
class ExpressionNode;

// lhs = a * b, appended to the tree's equation list.
EquationNode* CreateProductEquation(ExpressionNode* lhs, ExpressionNode* a, ExpressionNode* b, EquationTree* tree);

// a * H[i,3] - c * H[j,3] for constant coefficients, written as the sum
// of a * H[i,3] and -c * H[j,3] with every zero term dropped and every
// factor 1 or -1 written as the bare or negated element (a zero node when
// both coefficients are 0). Each element of H is a new node.
ExpressionNode* CreateCrossComponent(double a, int i, double c, int j, ExpressionNode* H, EquationTree* tree);

// a * H[i,3] - c * H[j,3] for coefficient nodes, unfolded.
ExpressionNode* CreateCrossComponentOfNodes(ExpressionNode* a, int i, ExpressionNode* c, int j, ExpressionNode* H,
                                            EquationTree* tree);

// The image format code of the file name's extension (the text after the
// last "."), compared without regard to case: 3 jpg/jpeg, 6 tif/tiff,
// 1 bmp, 5 ico, 2 gif, 7 tga, 4 png, 15 ras, 8 pcx, 10 wmf, 11 jp2,
// 12 jpc, 13 pgx, 14 pnm, 9 dib/wbmp; 0 for anything else or no ".".
int GetImageTypeFromExtension(const wchar_t* fileName);
