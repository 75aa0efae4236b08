// Where the generated pictures sit on their sheets: the rows, cells and tile ids the
// content (maps, events, text records, battle data) refers to. The generator draws
// from these constants, so they are the single source of truth.
#pragma once

namespace layout {

// ---- zengamenhaikeiExQRM.enc: full-screen pictures, row n at y = 240 n ----------
constexpr int BG_ROW_STORY_BASE = 0;     // story select base; top 72 / 12 px bands
constexpr int BG_ROW_MENU = 1;           // story select top menu, battle result, shop list
constexpr int BG_ROW_FORE_ROOM = 2;      // フォアの部屋
constexpr int BG_ROW_TOWN_STREET = 3;    // オルネスの町の通り
constexpr int BG_ROW_PLAINS = 4;         // オルネス平原
constexpr int BG_ROW_OLD_MINE = 5;       // 古い坑道
constexpr int BG_ROW_MIST_FOREST = 6;    // 迷いの森
constexpr int BG_ROW_FLOOR_CLEAR = 7;    // floor-clear screen
constexpr int BG_ROW_CAPITAL = 8;        // 王都レガリア
constexpr int BG_ROW_SHOP3 = 9;          // マーベルン小売店
constexpr int BG_ROW_SNOWFIELD = 10;     // 北の雪原
constexpr int BG_ROW_ICE_CASTLE = 11;    // 氷の城
constexpr int BG_ROW_RUINS = 12;         // 遺跡
constexpr int BG_ROW_DEMON_SHOP = 13;    // 悪魔のお店 (story scenes)
constexpr int BG_ROW_MIST_HEART = 14;    // 霧の深淵
constexpr int BG_ROW_NIGHT_SKY = 15;     // night sky over the town (also credits)
constexpr int BG_ROW_CAVE_VOID = 16;     // plain dark void: random floors (mode 0/2 strip)
constexpr int BG_ROW_WIPE_STRIPES = 19;  // encounter wipe: 240 one-pixel stripes
constexpr int BG_ROW_SHOP1 = 21;         // フィンさんの小さなお店
constexpr int BG_ROW_SHOP2 = 24;         // 悪魔のお店 (shop screen)
constexpr int BG_ROW_CAMP = 34;
constexpr int BG_ROW_ITEM_MENU = 35;
constexpr int BG_ROW_FORMATION = 36;  // item target screen and formation
constexpr int BG_ROW_TITLE = 47;
constexpr int BG_ROWS = 48;

// ---- kao.enc: 64 x 64 portraits; y = row * 64, x = expression * 64 ----------------
constexpr int FACE_EXPR_NORMAL = 0, FACE_EXPR_SMILE = 1, FACE_EXPR_ANGRY = 2, FACE_EXPR_SAD = 3,
              FACE_EXPR_SHOCKED = 4;
constexpr int FACE_ROW_FORE = 0;           // フォア
constexpr int FACE_ROW_FORE_AWAKENED = 1;  // フォア (黒の継承者)
constexpr int FACE_ROW_AKOSU = 2;          // アコース
constexpr int FACE_ROW_MILFI = 3;          // ミルフィ
constexpr int FACE_ROW_NOEL = 4;           // ノエル
constexpr int FACE_ROW_DORGAN = 5;         // ドルガン
constexpr int FACE_ROW_SION = 6;           // シオン
constexpr int FACE_ROW_GRAN = 7;           // グラン
constexpr int FACE_ROW_SERES = 8;          // セレス
constexpr int FACE_ROW_FIN = 9;            // フィン
constexpr int FACE_ROW_MARVEL = 10;        // マーベル
constexpr int FACE_ROW_MAKE = 11;          // メイク (creation template)
constexpr int FACE_ROW_MOTHER = 12;        // フォアの母
constexpr int FACE_ROW_TOWNSMAN = 13;
constexpr int FACE_ROW_TOWNSWOMAN = 14;
constexpr int FACE_ROW_OLD_MAN = 15;
constexpr int FACE_ROW_CHILD = 16;
constexpr int FACE_ROW_GUARD = 17;
constexpr int FACE_ROW_ROARING_DEMON = 18;   // 咆哮の悪魔
constexpr int FACE_ROW_WINTER_EMPEROR = 19;  // 冬の皇帝
constexpr int FACE_ROW_HIGH_PRIEST = 20;     // 神官長 of the capital's temple
constexpr int FACE_ROW_FOREST_SAGE = 21;     // 森の賢者
constexpr int FACE_ROW_WALKER = 22;          // the old man who asks for two hundred steps
constexpr int FACE_ROW_DEMON_UNCLE = 23;     // 悪魔のおじさん, as a man
constexpr int FACE_ROW_HIGHWAYMAN = 24;      // the highway robbers' head
constexpr int FACE_ROW_CREATION_FIRST = 89;  // y 5696: four creation faces, rows 89..92
constexpr int FACE_ROWS = 93;                // sheet 320 x 5952

// ---- minichr.enc: 16 x 16 cells; y = row * 16 ---------------------------------
// Character rows: 0 still, 1-2 walk down, 3-4 up, 5-6 left, 7-8 right.
constexpr int MINI_ROW_FORE = 0;
constexpr int MINI_ROW_AKOSU = 1;
constexpr int MINI_ROW_MILFI = 2;
constexpr int MINI_ROW_NOEL = 3;
constexpr int MINI_ROW_DORGAN = 4;
constexpr int MINI_ROW_SION = 5;
constexpr int MINI_ROW_GRAN = 6;
constexpr int MINI_ROW_SERES = 7;
constexpr int MINI_ROW_FIN = 8;
constexpr int MINI_ROW_MARVEL = 9;
constexpr int MINI_ROW_MOTHER = 10;
constexpr int MINI_ROW_TOWNSMAN = 11;
constexpr int MINI_ROW_TOWNSWOMAN = 12;
constexpr int MINI_ROW_CHILD = 13;
constexpr int MINI_ROW_OLD_MAN = 14;
constexpr int MINI_ROW_GUARD = 15;
constexpr int MINI_ROW_PRIEST = 16;
constexpr int MINI_ROW_MAKE = 17;
constexpr int MINI_ROW_FORE_AWAKENED = 18;
// Object rows (still events use spriteColumn + noConfirm).
constexpr int MINI_ROW_CHESTS = 20;  // cols 0/1 wooden closed/open, 2/3 iron (locked), 4/5 red,
                                     // 6/7 random-floor chest closed/open
constexpr int MINI_COL_CHEST_WOOD = 0, MINI_COL_CHEST_IRON = 2, MINI_COL_CHEST_RED = 4,
              MINI_COL_CHEST_FLOOR = 6;
constexpr int MINI_ROW_SAVE_CRYSTAL = 21;  // cols 0..8: the crystal, glow varying
constexpr int MINI_ROW_MARKERS = 22;       // 0 stairs down, 1 stairs up, 2/3 goal circle, 4 pit,
                                           // 5 sparkle, 6 mist swirl, 7 warp glow, 8 door mat
constexpr int MINI_COL_STAIRS_DOWN = 0, MINI_COL_STAIRS_UP = 1, MINI_COL_GOAL = 2, MINI_COL_PIT = 4,
              MINI_COL_SPARKLE = 5, MINI_COL_MIST = 6, MINI_COL_WARP = 7;
constexpr int MINI_ROW_PROPS = 23;  // 0 signboard, 1 notice board, 2 grave, 3 barrel, 4 pot,
                                    // 5 lever off, 6 lever on, 7 switch, 8 blue flame
constexpr int MINI_COL_SIGNBOARD = 0, MINI_COL_NOTICE = 1, MINI_COL_GRAVE = 2;
// Monster field icons (walk frames like characters).
constexpr int MINI_ROW_SLIME = 24;
constexpr int MINI_ROW_SPIDER = 25;
constexpr int MINI_ROW_BAT = 26;
constexpr int MINI_ROW_WOLF = 27;
constexpr int MINI_ROW_GHOST = 28;
constexpr int MINI_ROW_GOLEM = 29;
constexpr int MINI_ROW_MIST_BEAST = 30;
constexpr int MINI_ROW_ICE_WRAITH = 31;
constexpr int MINI_ROW_DRONE = 32;
constexpr int MINI_ROW_BALROG = 33;
constexpr int MINI_ROW_LEADER = 34;  // y 544: the party leader (フォア)
constexpr int MINI_ROW_DEMON = 35;   // 咆哮の悪魔
constexpr int MINI_ROWS = 36;        // sheet 144 x 576

// ---- new_map_ex.enc: tiles, id = row * 20 + column --------------------------------
// Random-floor tile sets: floor F plus walls at F-120 .. F-38 (rows above F).
constexpr int DUNGEON_F_EARTH = 140;   // earthen cave
constexpr int DUNGEON_F_STONE = 280;   // blue stone halls
constexpr int DUNGEON_F_MOSS = 1540;   // mossy ruins
constexpr int DUNGEON_F_ICE = 1680;    // ice caverns
constexpr int DUNGEON_F_DEMON = 2720;  // the demon's depths
// Every shaped set F also has F+1 (a pillar, blocked) and F+2, F+3 (floor variants).
// Simple sets 5280..5299 and 6080..6099: F floor, F+160 rock below, F+200 wall above.

// Town (ids 4620..4759). w = walkable.
constexpr int TILE_TOWN = 4620;
constexpr int T_GRASS = TILE_TOWN + 0;     // w
constexpr int T_GRASS_B = TILE_TOWN + 1;   // w
constexpr int T_FLOWERS = TILE_TOWN + 2;   // w
constexpr int T_PAVING = TILE_TOWN + 3;    // w
constexpr int T_PAVING_B = TILE_TOWN + 4;  // w
constexpr int T_DIRT = TILE_TOWN + 5;      // w
constexpr int T_STEPS = TILE_TOWN + 6;     // w
constexpr int T_BRIDGE_H = TILE_TOWN + 7;  // w
constexpr int T_BRIDGE_V = TILE_TOWN + 8;  // w
constexpr int T_WATER = TILE_TOWN + 9;
constexpr int T_WATER_BANK = TILE_TOWN + 10;  // water, grass bank along the top
constexpr int T_FENCE = TILE_TOWN + 11;
constexpr int T_HEDGE = TILE_TOWN + 12;
constexpr int T_TREE_TOP = TILE_TOWN + 13;
constexpr int T_TREE_TRUNK = TILE_TOWN + 14;
constexpr int T_WELL = TILE_TOWN + 15;
constexpr int T_SIGNPOST = TILE_TOWN + 16;
constexpr int T_BARREL = TILE_TOWN + 17;
constexpr int T_CRATE = TILE_TOWN + 18;
constexpr int T_LAMPPOST = TILE_TOWN + 19;
constexpr int T_ROOF_RED_L = TILE_TOWN + 20, T_ROOF_RED_M = TILE_TOWN + 21,
              T_ROOF_RED_R = TILE_TOWN + 22;
constexpr int T_EAVE_RED_L = TILE_TOWN + 23, T_EAVE_RED_M = TILE_TOWN + 24,
              T_EAVE_RED_R = TILE_TOWN + 25;
constexpr int T_ROOF_BLUE_L = TILE_TOWN + 26, T_ROOF_BLUE_M = TILE_TOWN + 27,
              T_ROOF_BLUE_R = TILE_TOWN + 28;
constexpr int T_EAVE_BLUE_L = TILE_TOWN + 29, T_EAVE_BLUE_M = TILE_TOWN + 30,
              T_EAVE_BLUE_R = TILE_TOWN + 31;
constexpr int T_CHIMNEY = TILE_TOWN + 32;
constexpr int T_BENCH = TILE_TOWN + 33;
constexpr int T_FLOWERBED = TILE_TOWN + 34;
constexpr int T_STALL = TILE_TOWN + 35;  // market awning
constexpr int T_WALL_L = TILE_TOWN + 40, T_WALL_M = TILE_TOWN + 41, T_WALL_R = TILE_TOWN + 42;
constexpr int T_WALL_WINDOW = TILE_TOWN + 43;
constexpr int T_DOOR = TILE_TOWN + 44;  // w (warp events stand on doors)
constexpr int T_STONEWALL = TILE_TOWN + 45;
constexpr int T_STONEWALL_WINDOW = TILE_TOWN + 46;
constexpr int T_SHOP_SIGN = TILE_TOWN + 47;
constexpr int T_RAMPART = TILE_TOWN + 48;
constexpr int T_RAMPART_TOP = TILE_TOWN + 49;
constexpr int T_GATE = TILE_TOWN + 50;  // w
constexpr int T_WALL_LANTERN = TILE_TOWN + 51;
constexpr int T_FLOOR_WOOD = TILE_TOWN + 60;  // w
constexpr int T_RUG = TILE_TOWN + 61;         // w
constexpr int T_INWALL = TILE_TOWN + 62;
constexpr int T_INWALL_WINDOW = TILE_TOWN + 63;
constexpr int T_BED_TOP = TILE_TOWN + 64, T_BED_BOTTOM = TILE_TOWN + 65;
constexpr int T_DESK = TILE_TOWN + 66;
constexpr int T_CHAIR = TILE_TOWN + 67;
constexpr int T_BOOKSHELF = TILE_TOWN + 68;
constexpr int T_TABLE = TILE_TOWN + 69;
constexpr int T_CUPBOARD = TILE_TOWN + 70;
constexpr int T_POT_PLANT = TILE_TOWN + 71;
constexpr int T_STAIRS_DOWN = TILE_TOWN + 72;  // w
constexpr int T_STAIRS_UP = TILE_TOWN + 73;    // w
constexpr int T_INDOOR_DOOR = TILE_TOWN + 74;  // w
constexpr int T_COUNTER = TILE_TOWN + 75;
constexpr int T_FIREPLACE = TILE_TOWN + 76;
constexpr int T_BOOKPILE = TILE_TOWN + 77;
constexpr int T_CLOTHES = TILE_TOWN + 78;  // w (clothes strewn on the floor)
constexpr int T_VOID = TILE_TOWN + 79;     // black outside of rooms

// Field and forest (ids 4900..5039).
constexpr int TILE_FIELD = 4900;
constexpr int F_GRASS = TILE_FIELD + 0;       // w
constexpr int F_GRASS_B = TILE_FIELD + 1;     // w
constexpr int F_TALL_GRASS = TILE_FIELD + 2;  // w
constexpr int F_FLOWERS = TILE_FIELD + 3;     // w
constexpr int F_PATH = TILE_FIELD + 4;        // w
constexpr int F_PATH_B = TILE_FIELD + 5;      // w
constexpr int F_TREE_TOP = TILE_FIELD + 6;
constexpr int F_TREE_TRUNK = TILE_FIELD + 7;
constexpr int F_FOREST = TILE_FIELD + 8;       // dense canopy
constexpr int F_FOREST_EDGE = TILE_FIELD + 9;  // canopy's lower edge over grass
constexpr int F_ROCK = TILE_FIELD + 10;
constexpr int F_WATER = TILE_FIELD + 11;
constexpr int F_WATER_BANK = TILE_FIELD + 12;
constexpr int F_BRIDGE_V = TILE_FIELD + 13;   // w
constexpr int F_BRIDGE_H = TILE_FIELD + 14;   // w
constexpr int F_MIST = TILE_FIELD + 15;       // w: grass under a veil of mist
constexpr int F_MIST_WALL = TILE_FIELD + 16;  // thick mist, blocked
constexpr int F_STUMP = TILE_FIELD + 17;
constexpr int F_BUSH = TILE_FIELD + 18;
constexpr int F_CLIFF = TILE_FIELD + 19;
constexpr int F_FOREST_FLOOR = TILE_FIELD + 20;  // w
constexpr int F_FOREST_PATH = TILE_FIELD + 21;   // w
constexpr int F_DEAD_TREE = TILE_FIELD + 22;
constexpr int F_MUSHROOMS = TILE_FIELD + 23;  // w
constexpr int F_SNOW = TILE_FIELD + 24;       // w
constexpr int F_SNOW_B = TILE_FIELD + 25;     // w
constexpr int F_SNOW_PINE_TOP = TILE_FIELD + 26;
constexpr int F_SNOW_PINE_TRUNK = TILE_FIELD + 27;
constexpr int F_ICE_FLOOR = TILE_FIELD + 28;  // w
constexpr int F_ICE_WALL = TILE_FIELD + 29;
constexpr int F_SAND = TILE_FIELD + 30;        // w
constexpr int F_RUIN_FLOOR = TILE_FIELD + 31;  // w
constexpr int F_RUIN_WALL = TILE_FIELD + 32;
constexpr int F_RUIN_PILLAR = TILE_FIELD + 33;
constexpr int F_RUBBLE = TILE_FIELD + 34;  // w
constexpr int F_PINE_TOP = TILE_FIELD + 35;
constexpr int F_PINE_TRUNK = TILE_FIELD + 36;
constexpr int F_CLIFF_TOP = TILE_FIELD + 37;
constexpr int F_GRAVE = TILE_FIELD + 38;
constexpr int F_CAMPFIRE = TILE_FIELD + 39;

// Cave and mine (ids 6300..6439).
constexpr int TILE_CAVE = 6300;
constexpr int C_FLOOR = TILE_CAVE + 0;    // w
constexpr int C_FLOOR_B = TILE_CAVE + 1;  // w
constexpr int C_WALL_FACE = TILE_CAVE + 2;
constexpr int C_ROCK_TOP = TILE_CAVE + 3;
constexpr int C_RAIL_V = TILE_CAVE + 4;  // w
constexpr int C_RAIL_H = TILE_CAVE + 5;  // w
constexpr int C_ORE = TILE_CAVE + 6;
constexpr int C_LADDER = TILE_CAVE + 7;       // w
constexpr int C_STAIRS_DOWN = TILE_CAVE + 8;  // w
constexpr int C_STAIRS_UP = TILE_CAVE + 9;    // w
constexpr int C_TIMBER = TILE_CAVE + 10;
constexpr int C_BOULDER = TILE_CAVE + 11;
constexpr int C_MINECART = TILE_CAVE + 12;
constexpr int C_PUDDLE = TILE_CAVE + 13;  // w
constexpr int C_CRYSTAL = TILE_CAVE + 14;
constexpr int C_TORCH_WALL = TILE_CAVE + 15;
constexpr int C_RAIL_END = TILE_CAVE + 16;  // w: buffer stop
constexpr int C_PIT = TILE_CAVE + 17;
constexpr int C_WALL_FACE_LOW = TILE_CAVE + 18;
constexpr int C_ROCK_EDGE = TILE_CAVE + 19;
// Cave dressing (art_tiles_places.cpp). w = walkable.
constexpr int C_STALAGMITE = TILE_CAVE + 20, C_BONES = TILE_CAVE + 21 /* w */,
              C_MUSHROOMS = TILE_CAVE + 22 /* w */, C_FACE_CRACK = TILE_CAVE + 23,
              C_SHELLS = TILE_CAVE + 24 /* w */, C_FACE_DRIP = TILE_CAVE + 25,
              C_CRATE = TILE_CAVE + 26, C_BARREL = TILE_CAVE + 27, C_TABLE = TILE_CAVE + 28,
              C_BEDROLL = TILE_CAVE + 29 /* w */, C_CAMPFIRE = TILE_CAVE + 30,
              C_MOSS = TILE_CAVE + 31 /* w */, C_FACE_ROOTS = TILE_CAVE + 32,
              C_WET = TILE_CAVE + 33 /* w */;

// Dungeon dressing of the ruins (R_), the ice castle (I_) and the heart of the mist (M_)
// (art_tiles_places.cpp): wall tops, wall faces, floors (w), landmarks.
constexpr int R_TOP = TILE_FIELD + 40, R_FACE = TILE_FIELD + 41, R_FACE_TORCH = TILE_FIELD + 42,
              R_FACE_RELIEF = TILE_FIELD + 43, R_FACE_PANEL = TILE_FIELD + 44,
              R_MOSAIC = TILE_FIELD + 45 /* w */, R_CRACKED = TILE_FIELD + 46 /* w */,
              R_MOSS = TILE_FIELD + 47 /* w */, R_GRATE = TILE_FIELD + 48 /* w */,
              R_CORRIDOR = TILE_FIELD + 49 /* w */, R_STATUE = TILE_FIELD + 50,
              R_BROKEN_PILLAR = TILE_FIELD + 51, R_BRAZIER = TILE_FIELD + 52;
constexpr int I_TOP = TILE_FIELD + 53, I_FACE = TILE_FIELD + 54, I_FACE_ICICLES = TILE_FIELD + 55,
              I_FACE_BANNER = TILE_FIELD + 56, I_FACE_TORCH = TILE_FIELD + 57,
              I_POLISHED = TILE_FIELD + 58 /* w */, I_CRACKED = TILE_FIELD + 59 /* w */,
              I_CARPET = TILE_FIELD + 60 /* w */, I_FROST = TILE_FIELD + 61 /* w */,
              I_STATUE = TILE_FIELD + 62, I_CRYSTAL = TILE_FIELD + 63;
constexpr int M_TOP = TILE_FIELD + 64, M_FACE = TILE_FIELD + 65, M_FACE_GLOW = TILE_FIELD + 66,
              M_ROOTS = TILE_FIELD + 67, M_STONE = TILE_FIELD + 68 /* w */,
              M_VEINS = TILE_FIELD + 69 /* w */, M_BONES = TILE_FIELD + 70 /* w */,
              M_MOSS = TILE_FIELD + 71 /* w */, M_LANTERN = TILE_FIELD + 72,
              M_PATH = TILE_FIELD + 73 /* w */;

// ---- window.enc: extra pictures in free areas ------------------------------------
// Pulse pictures are three frames 80 px apart (x = 80 f).
constexpr int WIN_CAMP_CURSOR_Y = 1600;       // 10 x 10 at (80f, 1600)
constexpr int WIN_FORMATION_CURSOR_Y = 1616;  // 12 x 12 box at (80f, 1616)
constexpr int WIN_CHAR_CURSOR_Y = 1632;       // 8 x 10 arrow at (80f, 1632)
constexpr int WIN_BATTLE_CURSOR_Y = 1648;     // 16 x 16 arrow at (80f, 1648)
constexpr int WIN_COMMAND_ICONS_Y = 1680;     // nine 16 x 16 at (16k, 1680), battle commands
                                              // 1..9: store, guard, retreat, reckless, attack,
                                              // evade, trait, item, recover
constexpr int WIN_TRAIT_MARKS_Y = 1712;       // 10 x 10 at x 0 locked, 10 open, 20 learned;
                                              // 12 x 12 cursor box at x 40 + 12f (f = 0..2)
constexpr int WIN_STATUS_ICONS_Y = 1728;      // 8 x 8: x 0 stun, x 8 stagger
constexpr int WIN_TECH_PIPS_Y = 1744;         // 6 x 6: x 0 filled, x 6 empty
constexpr int WIN_CAMP_EXP_GAUGE_Y =
    1760;                                 // frame 158 x 5 at (0,1760); fill row (1,1766)-(157,1767)
constexpr int WIN_TIME_GAUGE_Y = 1776;    // frame 26 x 3 at (0,1776); fill row (1,1780)-(25,1781)
constexpr int WIN_ELEMENT_ICONS_X = 312;  // rows 8e, e = 0..7: 火 水 風 土 雷 光 闇 無
constexpr int WIN_AILMENT_ICONS_Y = 80;  // 8 x 8 at (8a, 80): 猛毒 麻痺 石化 凍傷 封魔 魅了 死亡

// ---- chr64.enc: battle sprites (576 wide) -----------------------------------------
// A cell is at ((sheetColumn + frame) * cellWidth, sheetRow * cellHeight).
// Cast: 32 x 48 cells, one row per character (y = 48 row), 16 frames in columns 0..15:
// 0-2 stand and walk, 3-6 first attack step (wind-up, swing, strike, recover; casters:
// raise, cast, release, channel), 7-8 the follow-up (low wind-up, rising cut; casters:
// grand casting), 9-11 the third step (raise, spin, thrust), 12 guard, 13 hurt, 14 down,
// 15 victory.
constexpr int CHR_SHEET_W = 576;
constexpr int CHR_CAST_CELL_W = 32, CHR_CAST_CELL_H = 48, CHR_CAST_FRAMES = 16;
constexpr int CHR_ROW_FORE = 0, CHR_ROW_AKOSU = 1, CHR_ROW_MILFI = 2, CHR_ROW_NOEL = 3,
              CHR_ROW_DORGAN = 4, CHR_ROW_SION = 5, CHR_ROW_GRAN = 6, CHR_ROW_SERES = 7,
              CHR_ROW_FIN = 8, CHR_ROW_MARVEL = 9, CHR_ROW_MAKE = 10, CHR_ROW_FORE_AWAKENED = 11;
// Monsters face right. Six frames: 0-1 idle, 2 crouch (wind-up), 3 lunge, 4 full strike,
// 5 recover ("魔物" lists read 0..3, "大物" lists 0..5). Each family row holds colour
// variants at sheetColumn 0, 6 and 12 (MON_VARIANT_COLUMNS apart).
constexpr int MON_FRAMES = 6, MON_VARIANT_COLUMNS = 6;
// Ordinary monsters: 64 x 48 cells, sheetRow in 48-px units (y = 48 row), one variant a
// row: a family's variant v is on its row + v. The battle draws them 32 px left of their
// slot (draw_offset), so that the cell's right edge, which the party walks up to, is
// where a 32-px cell's was; the figure stands in the cell's right part, where it stood.
constexpr int MON_ROW_GHOST = 12, MON_ROW_MUSHROOM = 13,  // 2 forms
    MON_ROW_WISP = 15,                                    // 3
    MON_ROW_VINE = 18, MON_ROW_BANDIT = 19,               // 4
    MON_ROW_ICE_WRAITH = 23,                              // 4
    MON_ROW_DRONE = 27,                                   // 4
    MON_ROW_SHADE = 31,                                   // 4
    MON_ROW_MANTIS = 35, MON_ROW_TREANT = 36, MON_ROW_SKELETON = 37, MON_ROW_UNDEAD = 38,
    MON_ROW_EYE = 39;
constexpr int MON_ROWS_48_END = 40;  // y 1920
constexpr int MON_ROW_WIDE_SLIME = 72,    // 7 forms (from y 3456)
    MON_ROW_WIDE_RAT = 79,                // 2
    MON_ROW_WIDE_WOLF = 81,               // 7
    MON_ROW_WIDE_SPIDER = 88,             // 3
    MON_ROW_WIDE_BAT = 91,                // 5
    MON_ROW_WIDE_MOLE = 96, MON_ROW_WIDE_BIRD = 97,  // 3
    MON_ROW_WIDE_MIST = 100,              // 4
    MON_ROW_WIDE_HEDGEHOG = 104, MON_ROW_WIDE_RABBIT = 105,  // 3
    MON_ROW_WIDE_SERPENT = 108, MON_ROW_WIDE_FROG = 109, MON_ROW_WIDE_LIZARD = 110,  // 2
    MON_ROW_ICE_KNIGHT = 112, MON_ROW_OWL = 113;
constexpr int MON_ROWS_WIDE_FIRST = 72, MON_ROWS_WIDE_END = 114;  // y 3456 .. 5472
// 64 x 64 families and bosses, sheetRow in 64-px units (y = 64 row), from y 1920. These
// cells are too wide for variants side by side: a family's variants take the rows below it.
constexpr int MON_ROW64_GOLEM = 30;     // 30 ore, 31 rock, 32 ice
constexpr int MON_ROW64_GUARDIAN = 33;  // 33 bronze machine soldier, 34 ruin stone
constexpr int MON_ROW64_GIANT = 35;     // 35 frost, 36 rock
constexpr int MON_ROW64_GOLEM4 = 44;    // crystal colossus
constexpr int MON_ROW64_GUARDIAN3 = 50, MON_ROW64_GUARDIAN4 = 51;  // ancient sentry, gatekeeper (y 3200)
constexpr int MON_ROW64_PIT_LORD = 37, MON_ROW64_FOREST_WARDEN = 38, MON_ROW64_SENTINEL = 39,
              MON_ROW64_BALROG = 40, MON_ROW64_TREANT_KING = 41, MON_ROW64_SERPENT_KING = 42,
              MON_ROW64_SNOW_LORD = 43;
constexpr int MON_ROWS_64_END = 45;  // y 2880
// Sion's cast row mirrored (facing right), for his fight as a foe: a 48-px row in the free
// band between the last 64-px family (y 3328) and the wide rows (y 3456): y 3360..3407.
constexpr int CHR_ROW_SION_FOE = 70;
// 96 x 96 bosses, sheetRow in 96-px units (y = 96 row), from y 2880.
constexpr int MON_ROW96_DEMON = 30, MON_ROW96_EMPEROR = 31, MON_ROW96_GENOCIDER = 32;
constexpr int CHR_SHEET_H = 48 * MON_ROWS_WIDE_END;  // 5472

// ---- batlhaikei.enc: 320 x 240 battle backgrounds at y = 240 n -------------------
// One per kind of place a fight happens in, chosen by the map header (the random
// floors of the great pit by their depth band).
constexpr int BATTLE_BG_PLAINS = 0, BATTLE_BG_CAVE = 1, BATTLE_BG_FOREST = 2, BATTLE_BG_SNOW = 3,
              BATTLE_BG_RUINS = 4, BATTLE_BG_MIST_HEART = 5, BATTLE_BG_TOWN_OUTSKIRTS = 6,
              BATTLE_BG_CAPITAL_ROAD = 7, BATTLE_BG_HAMLET = 8, BATTLE_BG_ICE_CASTLE = 9,
              BATTLE_BG_GREAT_PIT = 10;  // the pit's rim
constexpr int BATTLE_BG_MOUNTAIN_PASS = 11, BATTLE_BG_GROTTO = 12, BATTLE_BG_LAKE_CAVE = 13,
              BATTLE_BG_CANYON = 14, BATTLE_BG_MIST_ROAD = 15, BATTLE_BG_MIST_CAVE = 16,
              BATTLE_BG_LAKE_SHORE = 17, BATTLE_BG_BANDIT_DEN = 18, BATTLE_BG_PIT_UPPER = 19,
              BATTLE_BG_PIT_CRYSTAL = 20, BATTLE_BG_PIT_MAGMA = 21, BATTLE_BG_PIT_BOTTOM = 22,
              BATTLE_BG_CAPITAL = 23;
constexpr int BATTLE_BG_ROWS = 24;

// ---- wanaanime.enc: 64 x 48 cells, x = 64 frame, y = 48 effect ---------------------
// Effects: 0 arrow, 1 spikes, 2 poison gas, 3 fire, 4 ice, 5 sparks, 6 rocks, 7 pit,
// 8 warp, 9 alarm.

// ---- effect.enc: full-screen flash pictures at y = 240 n ---------------------------
// 0 white flash, 1 red flash, 2 dark mist, 3 lightning, 4 awakening (black and red),
// 5 snow. Trait icons 16 x 16 from y 1440: trait t at (16 (t % 10), 1440 + 16 (t / 10)),
// the trait table's icon fields. Ailment icons 16 x 16 at (16 a, 1520).
constexpr int EFFECT_ICONS_Y = 1440;
constexpr int EFFECT_AILMENT_ICONS_Y = 1520;

// ---- at.enc: battle effect frames where battle/effect_table.cpp puts them (640 wide).
// Banners (320 x 32) from y 768: escape success (2 pieces), escape failure (2 pieces),
// weapon growth.
constexpr int AT_BANNERS_Y = 768;

}  // namespace layout
