// The page: a game against the engine or an analysis, on one board.
import { Chessboard, COLOR, INPUT_EVENT_TYPE, BORDER_TYPE } from "./vendor/cm-chessboard/src/Chessboard.js";
import { Markers, MARKER_TYPE } from "./vendor/cm-chessboard/src/extensions/markers/Markers.js";
import {
    PromotionDialog,
    PROMOTION_DIALOG_RESULT_TYPE,
} from "./vendor/cm-chessboard/src/extensions/promotion-dialog/PromotionDialog.js";
import { Chess, DEFAULT_POSITION } from "./vendor/chess.js/chess.js";
import { EngineLink } from "./engine_link.js";
import { drawGraph } from "./graph.js";

const STORAGE_KEY = "tarnwick.game.v1";
const TIME_CONTROLS = {
    "5+3": { base: 300000, increment: 3000 },
    "3+2": { base: 180000, increment: 2000 },
    "10+5": { base: 600000, increment: 5000 },
    "move1": { moveTime: 1000 },
    "move3": { moveTime: 3000 },
};
// Scores past this (in pawns) are drawn at the edge of the bar and the graph.
const SCORE_SPAN = 8;

const $ = (id) => document.getElementById(id);

// ---- The game ------------------------------------------------------------

// Everything that survives a reload: the game and how it is played.
let game = freshGame({ humanColor: "w", level: "1200", time: "5+3" });

function freshGame(settings, startFen = DEFAULT_POSITION) {
    const control = TIME_CONTROLS[settings.time];
    const clock = control.base ?? 0;
    return {
        settings,
        startFen,
        moves: [], // {san, from, to, promotion, book, score}
        scores: [null], // white's view in pawns (mate: +-SCORE_SPAN) after each ply, [0]: the start
        clocks: { w: clock, b: clock },
        result: null, // text once the game is over
        analysing: false,
        orientation: settings.humanColor,
    };
}

function chessAt(ply = game.moves.length) {
    const chess = new Chess(game.startFen);
    for (const move of game.moves.slice(0, ply)) chess.move(move);
    return chess;
}

function save() {
    try {
        localStorage.setItem(STORAGE_KEY, JSON.stringify(game));
    } catch {
        // Private modes may refuse storage; the game goes on without it.
    }
}

function restore() {
    let saved;
    try {
        saved = JSON.parse(localStorage.getItem(STORAGE_KEY) ?? "null");
    } catch {
        saved = null;
    }
    if (!saved || !Array.isArray(saved.moves) || !TIME_CONTROLS[saved.settings?.time]) return false;
    try {
        const chess = new Chess(saved.startFen);
        for (const move of saved.moves) chess.move(move);
    } catch {
        return false;
    }
    game = saved;
    return true;
}

const engineColor = () => (game.settings.humanColor === "w" ? "b" : "w");

// ---- The engine ----------------------------------------------------------

let search = null; // the running search: {kind, ply, infos, lines, started, done, resolve}
let firstEngineMoveAt = null;
const engine = new EngineLink({ onLine: engineLine, onState: engineState });

function engineState(state, detail) {
    const status = $("engine-status");
    $("restart-engine").hidden = state !== "dead" || !self.crossOriginIsolated;
    status.className = "status " + state;
    if (state === "starting") status.textContent = "Starting the engine…";
    if (state === "ready") {
        status.textContent = "Engine ready";
        search = null;
        proceed();
    }
    if (state === "dead") {
        status.textContent = "Engine stopped";
        const finished = search;
        search = null;
        if (finished) finished.resolve();
        // Without isolation a restart would fail the same way.
        const restart = self.crossOriginIsolated ? { label: "Restart engine", run: restartEngine } : null;
        say(`The engine stopped: ${detail}.`, "error", restart);
    }
}

function uciPosition() {
    const moves = chessAt()
        .history({ verbose: true })
        .map((m) => m.from + m.to + (m.promotion ?? ""));
    const base = game.startFen === DEFAULT_POSITION ? "startpos" : "fen " + game.startFen;
    return "position " + base + (moves.length ? " moves " + moves.join(" ") : "");
}

// Stops the running search, if any, and waits for its bestmove.
async function stopSearch() {
    if (!search) return;
    const running = search;
    engine.send("stop");
    await running.done;
}

async function startSearch(kind) {
    await stopSearch();
    if (engine.state !== "ready") return;
    const ply = game.moves.length;
    let resolve;
    const done = new Promise((r) => (resolve = r));
    search = { kind, ply, infos: 0, lines: [], started: performance.now(), done, resolve };
    const analysing = kind === "analysis";
    const level = game.settings.level;
    engine.send(`setoption name UCI_AnalyseMode value ${analysing}`);
    engine.send(`setoption name MultiPV value ${analysing ? 3 : 1}`);
    engine.send(`setoption name UCI_LimitStrength value ${!analysing && level !== "full"}`);
    if (level !== "full") engine.send(`setoption name UCI_Elo value ${level}`);
    engine.send(uciPosition());
    if (analysing) {
        engine.send("go infinite");
    } else {
        const control = TIME_CONTROLS[game.settings.time];
        if (control.moveTime) {
            engine.send(`go movetime ${control.moveTime}`);
        } else {
            const ms = (t) => Math.max(1, Math.round(t));
            engine.send(
                `go wtime ${ms(game.clocks.w)} btime ${ms(game.clocks.b)} ` +
                    `winc ${control.increment} binc ${control.increment}`,
            );
        }
    }
    showThinking();
}

function engineLine(line) {
    const words = line.split(/\s+/);
    if (words[0] === "info" && search) {
        const info = parseInfo(words);
        if (info.pv) {
            search.infos++;
            if (info.score !== undefined) {
                search.lines[(info.multipv ?? 1) - 1] = info;
                if ((info.multipv ?? 1) === 1) recordScore(search.ply, info.score);
            }
            if (search.kind === "analysis") showLines();
        }
    } else if (words[0] === "bestmove" && search) {
        const finished = search;
        search = null;
        finished.resolve();
        if (finished.kind === "move") engineMoved(finished, words[1]);
        showThinking();
    }
}

// An info line's depth, score (pawns, white's view) and moves.
function parseInfo(words) {
    const info = {};
    for (let i = 1; i < words.length; i++) {
        const word = words[i];
        if (word === "depth") info.depth = Number(words[++i]);
        else if (word === "multipv") info.multipv = Number(words[++i]);
        else if (word === "score") {
            const kind = words[++i];
            const value = Number(words[++i]);
            info.mate = kind === "mate" ? value : undefined;
            info.score = kind === "mate" ? Math.sign(value) * SCORE_SPAN : value / 100;
            if (words[i + 1] === "lowerbound" || words[i + 1] === "upperbound") i++;
        } else if (word === "pv") {
            info.pv = words.slice(i + 1);
            break;
        }
    }
    // Scores come from the side to move; the page shows white's view.
    const whiteToMove = chessAt(search.ply).turn() === "w";
    if (info.score !== undefined && !whiteToMove) {
        info.score = -info.score;
        if (info.mate !== undefined) info.mate = -info.mate;
    }
    return info;
}

function recordScore(ply, score) {
    game.scores.length = Math.max(game.scores.length, ply + 1);
    game.scores[ply] = score;
    showScore();
}

function engineMoved(finished, uci) {
    if (finished.ply !== game.moves.length || game.result || game.analysing) return;
    const control = TIME_CONTROLS[game.settings.time];
    const color = engineColor();
    if (control.base) {
        game.clocks[color] -= performance.now() - finished.started;
        game.clocks[color] += control.increment;
    }
    const chess = chessAt();
    let move;
    try {
        move = chess.move({ from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4] });
    } catch {
        say(`The engine answered ${uci}, which is not a legal move here.`, "error");
        return;
    }
    if (firstEngineMoveAt === null) {
        firstEngineMoveAt = performance.now();
        document.body.dataset.firstEngineMove = String(Math.round(firstEngineMoveAt));
    }
    // The book answers at once, without a search and so without info lines.
    const book = finished.infos === 0;
    const score = game.scores[finished.ply];
    game.moves.push({ san: move.san, from: move.from, to: move.to, promotion: move.promotion, book });
    if (!book && score !== undefined && score !== null) recordScore(game.moves.length, score);
    afterMove();
}

// What the engine does next: play its move, analyse, or nothing.
function proceed() {
    if (engine.state !== "ready") return;
    if (game.analysing) {
        if (!chessAt().isGameOver()) startSearch("analysis");
        else stopSearch();
    } else if (!game.result && chessAt().turn() === engineColor()) {
        if (!search || search.kind !== "move" || search.ply !== game.moves.length) startSearch("move");
    } else {
        stopSearch();
    }
}

// ---- The board -----------------------------------------------------------

const board = new Chessboard($("board"), {
    position: DEFAULT_POSITION,
    assetsUrl: "vendor/cm-chessboard/assets/",
    style: { borderType: BORDER_TYPE.frame, pieces: { file: "pieces/staunty.svg" }, animationDuration: 200 },
    extensions: [{ class: Markers, props: { autoMarkers: MARKER_TYPE.square } }, { class: PromotionDialog }],
});

function humanMayMove() {
    if (game.result) return false;
    if (game.analysing) return true;
    return chessAt().turn() === game.settings.humanColor;
}

function moveInput(event) {
    const chess = chessAt();
    if (event.type === INPUT_EVENT_TYPE.moveInputStarted) {
        if (!humanMayMove()) return false;
        const moves = chess.moves({ square: event.squareFrom, verbose: true });
        board.removeMarkers(MARKER_TYPE.dot);
        for (const move of moves) board.addMarker(MARKER_TYPE.dot, move.to);
        return moves.length > 0;
    }
    if (event.type === INPUT_EVENT_TYPE.validateMoveInput) {
        board.removeMarkers(MARKER_TYPE.dot);
        const candidates = chess
            .moves({ square: event.squareFrom, verbose: true })
            .filter((m) => m.to === event.squareTo);
        if (candidates.length === 0) return false;
        if (candidates[0].promotion) {
            board.showPromotionDialog(event.squareTo, chess.turn(), (result) => {
                if (result.type === PROMOTION_DIALOG_RESULT_TYPE.pieceSelected) {
                    humanMove({ from: event.squareFrom, to: event.squareTo, promotion: result.piece[1] });
                } else {
                    showPosition();
                }
            });
            return true;
        }
        humanMove({ from: event.squareFrom, to: event.squareTo });
        return true;
    }
    if (event.type === INPUT_EVENT_TYPE.moveInputCanceled) board.removeMarkers(MARKER_TYPE.dot);
    return true;
}

function humanMove(wanted) {
    const chess = chessAt();
    let move;
    try {
        move = chess.move(wanted);
    } catch {
        showPosition();
        return;
    }
    const control = TIME_CONTROLS[game.settings.time];
    if (!game.analysing && control.base) game.clocks[chess.turn() === "w" ? "b" : "w"] += control.increment;
    game.moves.push({ san: move.san, from: move.from, to: move.to, promotion: move.promotion, book: false });
    afterMove();
}

function afterMove() {
    const chess = chessAt();
    game.scores.length = Math.min(game.scores.length, game.moves.length + 1);
    if (!game.analysing) game.result = gameResult(chess);
    save();
    showAll();
    proceed();
}

function gameResult(chess) {
    if (chess.isCheckmate()) return chess.turn() === "w" ? "Checkmate: Black wins" : "Checkmate: White wins";
    if (chess.isStalemate()) return "Stalemate: a draw";
    if (chess.isThreefoldRepetition()) return "Draw by threefold repetition";
    if (chess.isDrawByFiftyMoves()) return "Draw by the fifty-move rule";
    if (chess.isInsufficientMaterial()) return "Draw: neither side can mate";
    return null;
}

function pgnResult() {
    const r = game.result ?? "";
    if (r.includes("White wins") || r.includes("Black lost")) return "1-0";
    if (r.includes("Black wins") || r.includes("White lost")) return "0-1";
    if (r.toLowerCase().includes("draw")) return "1/2-1/2";
    return "*";
}

// ---- Clocks --------------------------------------------------------------

let lastTick = performance.now();
setInterval(() => {
    const now = performance.now();
    const spent = now - lastTick;
    lastTick = now;
    const control = TIME_CONTROLS[game.settings.time];
    if (!control.base || game.result || game.analysing || engine.state !== "ready") return;
    const turn = chessAt().turn();
    // The engine's time is charged when its move arrives, by what it took.
    if (turn === engineColor()) {
        showClocks(search && search.kind === "move" ? now - search.started : 0);
        return;
    }
    game.clocks[turn] -= spent;
    if (game.clocks[turn] <= 0) {
        game.clocks[turn] = 0;
        game.result = turn === "w" ? "White lost on time" : "Black lost on time";
        save();
        showAll();
        return;
    }
    showClocks(0);
}, 100);

function formatClock(ms) {
    const total = Math.max(0, Math.ceil(ms / 1000));
    return `${Math.floor(total / 60)}:${String(total % 60).padStart(2, "0")}`;
}

function showClocks(engineSpent) {
    const control = TIME_CONTROLS[game.settings.time];
    const text = (color) => {
        if (!control.base) return control.moveTime / 1000 + " s a move";
        return formatClock(game.clocks[color] - (color === engineColor() ? engineSpent : 0));
    };
    const turn = chessAt().turn();
    const top = game.orientation === "w" ? "b" : "w";
    for (const [where, color] of [
        ["top", top],
        ["bottom", top === "w" ? "b" : "w"],
    ]) {
        $(`${where}-clock`).textContent = game.analysing ? "" : text(color);
        $(`${where}-clock`).classList.toggle("running", !game.result && !game.analysing && turn === color);
        $(`${where}-name`).textContent =
            (color === "w" ? "White: " : "Black: ") +
            (game.analysing ? "analysis" : color === engineColor() ? engineName() : "you");
    }
}

function engineName() {
    return game.settings.level === "full" ? "Tarnwick, full strength" : `Tarnwick, level ${game.settings.level}`;
}

// ---- Showing it ----------------------------------------------------------

// Shows `text` under the board; `action` ({label, run}) adds a button to it.
function say(text, kind = "info", action = null) {
    const box = $("message");
    box.textContent = text;
    box.className = "message " + kind;
    if (action) {
        const button = document.createElement("button");
        button.textContent = action.label;
        button.className = "inline";
        button.addEventListener("click", action.run);
        box.append(" ", button);
    }
}

function restartEngine() {
    say("Restarting the engine…");
    engine.restart();
}

function showPosition() {
    const chess = chessAt();
    board.setPosition(chess.fen(), true);
    board.removeMarkers(MARKER_TYPE.frame);
    board.removeMarkers(MARKER_TYPE.circleDanger);
    const last = game.moves[game.moves.length - 1];
    if (last) {
        board.addMarker(MARKER_TYPE.frame, last.from);
        board.addMarker(MARKER_TYPE.frame, last.to);
    }
    if (chess.inCheck()) {
        const king = chess
            .board()
            .flat()
            .find((p) => p && p.type === "k" && p.color === chess.turn());
        if (king) board.addMarker(MARKER_TYPE.circleDanger, king.square);
    }
}

function showMoves() {
    const list = $("moves");
    list.replaceChildren();
    const startBlack = new Chess(game.startFen).turn() === "b";
    const firstNumber = Number(game.startFen.split(" ")[5] ?? 1);
    let row = null;
    game.moves.forEach((move, i) => {
        const ply = i + (startBlack ? 1 : 0);
        if (ply % 2 === 0 || row === null) {
            row = document.createElement("li");
            const number = document.createElement("span");
            number.className = "number";
            number.textContent = firstNumber + Math.floor(ply / 2) + (ply % 2 ? "…" : ".");
            row.append(number);
            list.append(row);
        }
        const san = document.createElement("span");
        san.className = "san" + (move.book ? " book" : "");
        san.textContent = move.san;
        if (move.book) san.title = "from the engine's opening book";
        row.append(san);
    });
    list.scrollTop = list.scrollHeight;
}

function showStatus() {
    const chess = chessAt();
    if (game.result) return say(game.result + ".", "result");
    if (game.analysing) return say("Analysis: move either side's pieces; the engine shows its best lines.");
    if (chess.inCheck()) return say("Check!", "check");
    if (chess.turn() === game.settings.humanColor) return say("Your move.");
    say("Tarnwick is thinking…");
}

function showThinking() {
    $("lines-card").classList.toggle("live", Boolean(search && search.kind === "analysis"));
}

function showLines() {
    const box = $("lines");
    if (!search || search.kind !== "analysis") return;
    const chessBase = chessAt(search.ply);
    box.replaceChildren();
    search.lines.forEach((line) => {
        if (!line) return;
        const chess = new Chess(chessBase.fen());
        const sans = [];
        for (const uci of line.pv.slice(0, 12)) {
            try {
                sans.push(chess.move({ from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4] }).san);
            } catch {
                break;
            }
        }
        const row = document.createElement("div");
        row.className = "line";
        const score = document.createElement("span");
        score.className = "score " + (line.score >= 0 ? "white" : "black");
        score.textContent = scoreText(line);
        const depth = document.createElement("span");
        depth.className = "depth";
        depth.textContent = "d" + line.depth;
        const moves = document.createElement("span");
        moves.className = "pv";
        moves.textContent = numberedLine(chessBase, sans);
        row.append(score, depth, moves);
        box.append(row);
    });
}

function numberedLine(chess, sans) {
    let number = chess.moveNumber();
    let white = chess.turn() === "w";
    const parts = [];
    sans.forEach((san, i) => {
        if (white) parts.push(`${number}.`);
        else if (i === 0) parts.push(`${number}…`);
        parts.push(san);
        if (!white) number++;
        white = !white;
    });
    return parts.join(" ");
}

function scoreText(line) {
    if (line.mate !== undefined) return (line.mate > 0 ? "+M" : "−M") + Math.abs(line.mate);
    const s = line.score;
    return (s > 0 ? "+" : s < 0 ? "−" : "") + Math.abs(s).toFixed(2);
}

function showScore() {
    let latest = null;
    for (let i = Math.min(game.moves.length, game.scores.length - 1); i >= 0; i--) {
        if (game.scores[i] !== null && game.scores[i] !== undefined) {
            latest = game.scores[i];
            break;
        }
    }
    const score = latest ?? 0;
    const clamped = Math.max(-SCORE_SPAN, Math.min(SCORE_SPAN, score));
    // White's share of the bar: half at 0, nearly all at +SCORE_SPAN.
    const share = 50 + 50 * Math.tanh(clamped / 4);
    $("eval-white").style.height = share + "%";
    const mate = Math.abs(score) === SCORE_SPAN;
    $("eval-text").textContent =
        latest === null ? "–" : mate ? "M" : Math.abs(score) >= 10 ? Math.abs(score).toFixed(0) : Math.abs(score).toFixed(1);
    $("eval-bar").classList.toggle("flipped", game.orientation === "b");
    $("eval-bar").classList.toggle("black-ahead", score < 0);
    $("eval-bar").title = latest === null ? "Evaluation" : `Evaluation: ${score > 0 ? "+" : ""}${score.toFixed(2)} (white's view)`;
    drawGraph($("graph"), game.scores, game.moves.length, SCORE_SPAN);
}

function showSetup() {
    $("color").value = game.settings.humanColor;
    $("level").value = game.settings.level;
    $("time").value = game.settings.time;
    $("analyse").checked = game.analysing;
    $("take-back").disabled = game.moves.length === 0;
}

function showAll() {
    if (board.getOrientation() !== game.orientation) board.setOrientation(game.orientation);
    showPosition();
    showMoves();
    showStatus();
    showClocks(0);
    showScore();
    showSetup();
    if (!game.analysing) {
        const hint = document.createElement("p");
        hint.className = "hint";
        hint.textContent = "Turn on “Analyse” to see the engine's three best lines, and move either side.";
        $("lines").replaceChildren(hint);
    }
}

// ---- Controls ------------------------------------------------------------

$("new-game").addEventListener("click", async () => {
    const chosen = $("color").value;
    const humanColor = chosen === "random" ? (Math.random() < 0.5 ? "w" : "b") : chosen;
    await stopSearch();
    engine.send("ucinewgame");
    game = freshGame({ humanColor, level: $("level").value, time: $("time").value });
    save();
    showAll();
    proceed();
});

$("take-back").addEventListener("click", async () => {
    await stopSearch();
    if (game.moves.length === 0) return;
    game.moves.pop();
    // Against the engine, back to the last position where it was your move.
    if (!game.analysing) {
        while (game.moves.length > 0 && chessAt().turn() !== game.settings.humanColor) game.moves.pop();
    }
    game.result = null;
    game.scores.length = Math.min(game.scores.length, game.moves.length + 1);
    save();
    showAll();
    proceed();
});

$("flip").addEventListener("click", () => {
    game.orientation = game.orientation === "w" ? "b" : "w";
    save();
    showAll();
});

$("analyse").addEventListener("change", () => {
    game.analysing = $("analyse").checked;
    if (!game.analysing) game.result = gameResult(chessAt());
    save();
    showAll();
    proceed();
});

for (const id of ["level", "time", "color"]) {
    $(id).addEventListener("change", () => {
        // A level or clock chosen mid-game applies from the next game on,
        // except the level, which a person may change while playing.
        if (id === "level") {
            game.settings.level = $("level").value;
            save();
            showClocks(0);
        }
    });
}

$("restart-engine").addEventListener("click", restartEngine);

$("load-fen").addEventListener("click", async () => {
    const fen = $("fen").value.trim();
    let chess;
    try {
        chess = new Chess(fen);
    } catch (error) {
        return say(`That FEN could not be read (${error.message}); the game is unchanged.`, "error");
    }
    await stopSearch();
    engine.send("ucinewgame");
    game = freshGame(game.settings, chess.fen());
    game.analysing = $("analyse").checked;
    save();
    showAll();
    proceed();
});

$("export-pgn").addEventListener("click", () => {
    $("pgn").value = exportPgn();
    say("The game is in the PGN box; copy it from there or download it.");
});

$("download-pgn").addEventListener("click", () => {
    const blob = new Blob([exportPgn() + "\n"], { type: "application/x-chess-pgn" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = "tarnwick-game.pgn";
    link.click();
    URL.revokeObjectURL(link.href);
});

$("import-pgn").addEventListener("click", async () => {
    const text = $("pgn").value.trim();
    const chess = new Chess();
    try {
        if (!text) throw new Error("the box is empty");
        chess.loadPgn(text);
    } catch (error) {
        return say(`That PGN could not be read (${error.message}); the game is unchanged.`, "error");
    }
    const headers = chess.getHeaders ? chess.getHeaders() : chess.header();
    const startFen = headers.FEN ?? DEFAULT_POSITION;
    const moves = chess.history({ verbose: true }).map((m) => ({
        san: m.san,
        from: m.from,
        to: m.to,
        promotion: m.promotion,
        book: false,
    }));
    await stopSearch();
    engine.send("ucinewgame");
    game = freshGame(game.settings, startFen);
    game.moves = moves;
    game.analysing = $("analyse").checked;
    if (!game.analysing) game.result = gameResult(chessAt());
    save();
    showAll();
    say(`Imported a game of ${moves.length} half-moves.`);
    proceed();
});

function exportPgn() {
    const chess = chessAt();
    const human = "You";
    const date = new Date().toISOString().slice(0, 10).replaceAll("-", ".");
    chess.setHeader("Event", game.analysing ? "Analysis" : "Game against Tarnwick");
    chess.setHeader("Site", "Tarnwick web page");
    chess.setHeader("Date", date);
    chess.setHeader("White", game.settings.humanColor === "w" ? human : engineName());
    chess.setHeader("Black", game.settings.humanColor === "b" ? human : engineName());
    chess.setHeader("Result", pgnResult());
    return chess.pgn({ maxWidth: 72 });
}

// ---- Start ---------------------------------------------------------------

const restored = restore();
board.enableMoveInput(moveInput);
showAll();
if (restored && game.moves.length > 0) say("Your game is back where you left it.");
engine.start();

// For the page's own test and for the curious: the state, and the engine link.
window.tarnwick = {
    engine,
    get game() {
        return game;
    },
    get searching() {
        return search ? search.kind : null;
    },
};
