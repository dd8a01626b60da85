#!/usr/bin/env node
// The web page in a real browser (Debian's chromium, headless), driven by
// clicking as a person does: the engine starts; games against level 800 and
// against full strength, every engine reply legal and shown on the board;
// three analysis lines in time, which stop and isready reach mid-search;
// PGN export and import; a reload keeps the game; bad FEN and PGN are
// refused with a message; a dead engine is reported and restarted.
// Screenshots and a summary land in the output folder.
//
//   node tools/web/browser_test.mjs --site build/web/site --output build/web/browser-test
//
// puppeteer-core and chess.js come from the build's npm folder (NODE_PATH).
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const modules = (process.env.NODE_PATH ?? ".").split(path.delimiter)[0];
const require = createRequire(path.resolve(modules, "x.js"));
const puppeteer = require("puppeteer-core");
const { Chess } = require("chess.js");

const args = Object.fromEntries(
    process.argv
        .slice(2)
        .reduce((pairs, word, i, all) => (word.startsWith("--") ? [...pairs, [word.slice(2), all[i + 1]]] : pairs), []),
);
const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(args.site ?? path.join(here, "../../build/web/site"));
const output = path.resolve(args.output ?? path.join(here, "../../build/web/browser-test"));
const browserPath = args.browser ?? "/usr/bin/chromium";
mkdirSync(output, { recursive: true });

const summary = [];
const note = (text) => {
    summary.push(text);
    console.log(text);
};
let failures = 0;
function check(condition, text) {
    if (condition) {
        note("ok    " + text);
    } else {
        failures++;
        note("FAIL  " + text);
    }
    return condition;
}

// ---- The server and the browser ------------------------------------------

// The server's log of requests: path and status, to count what a load
// downloads (the worker's requests included, which the page's own network
// events do not show).
const served = [];

function startServer() {
    const server = spawn("python3", [path.join(here, "serve.py"), "--port", "0", "--root", site], {
        stdio: ["ignore", "pipe", "pipe"],
    });
    let log = "";
    server.stderr.on("data", (chunk) => {
        log += chunk;
        const lines = log.split("\n");
        log = lines.pop();
        for (const line of lines) {
            const found = line.match(/"GET (\S+) HTTP\/[\d.]+" (\d+)/);
            if (found) served.push({ path: found[1].split("?")[0], status: Number(found[2]) });
            else if (line.trim()) process.stderr.write(line + "\n");
        }
    });
    return new Promise((resolve, reject) => {
        let text = "";
        server.stdout.on("data", (chunk) => {
            text += chunk;
            const found = text.match(/at (http:\/\/\S+)/);
            if (found) resolve({ server, url: found[1] });
        });
        server.on("exit", (code) => reject(new Error(`the server ended (${code}) before it served`)));
    });
}

async function launch() {
    const profile = mkdtempSync(path.join(os.tmpdir(), "tarnwick-chromium-"));
    const browser = await puppeteer.launch({
        executablePath: browserPath,
        headless: true,
        userDataDir: profile,
        args: [
            "--no-sandbox",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
        ],
    });
    return { browser, profile };
}

async function close({ browser, profile }) {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
}

// ---- Reading and clicking the page ----------------------------------------

const game = (page) => page.evaluate(() => JSON.parse(JSON.stringify(window.tarnwick.game)));
const waitReady = (page, timeout = 60000) =>
    page.waitForFunction(() => window.tarnwick?.engine.state === "ready", { timeout });

async function clickSquare(page, square) {
    const element = await page.$(`.board rect[data-square="${square}"]`);
    const box = await element.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

// The pieces that the board shows, as chess.js names them, by square.
async function boardPieces(page) {
    return page.evaluate(() =>
        Object.fromEntries(
            [...document.querySelectorAll(".board g[data-piece][data-square]")]
                .filter((g) => g.getAttribute("visibility") !== "hidden")
                .map((g) => [g.dataset.square, g.dataset.piece]),
        ),
    );
}

function expectedPieces(chess) {
    const pieces = {};
    for (const row of chess.board()) for (const p of row) if (p) pieces[p.square] = p.color + p.type;
    return pieces;
}

// True once the board shows the position (its animations take a moment).
async function boardShows(page, chess) {
    const wanted = JSON.stringify(Object.entries(expectedPieces(chess)).sort());
    for (let i = 0; i < 30; i++) {
        if (JSON.stringify(Object.entries(await boardPieces(page)).sort()) === wanted) return true;
        await new Promise((r) => setTimeout(r, 100));
    }
    return false;
}

function replay(state) {
    const chess = new Chess(state.startFen);
    for (const move of state.moves) chess.move({ from: move.from, to: move.to, promotion: move.promotion });
    return chess;
}

const VALUES = { p: 1, n: 3, b: 3, r: 5, q: 9, k: 0 };

function material(chess, color) {
    let sum = 0;
    for (const row of chess.board()) for (const p of row) if (p) sum += (p.color === color ? 1 : -1) * VALUES[p.type];
    return sum;
}

// A move for the person: a careful beginner's, who opens with e4, then
// looks one reply ahead for material and mates, and picks at random among
// the moves that look best. So the games last and reach the engine's book.
function chooseMove(chess, random) {
    const moves = chess.moves({ verbose: true });
    if (chess.history().length === 0) return moves.find((m) => m.san === "e4");
    const me = chess.turn();
    let best = -Infinity;
    let pool = [];
    for (const move of moves) {
        chess.move(move);
        let worst = Infinity;
        if (chess.isCheckmate()) worst = 1000;
        for (const reply of chess.isGameOver() ? [] : chess.moves({ verbose: true })) {
            chess.move(reply);
            worst = Math.min(worst, chess.isCheckmate() ? -1000 : material(chess, me));
            chess.undo();
        }
        if (worst === Infinity) worst = material(chess, me);
        chess.undo();
        if (move.promotion && move.promotion !== "q") worst -= 0.5;
        if (worst > best) [best, pool] = [worst, [move]];
        else if (worst === best) pool.push(move);
    }
    return pool[Math.floor(random() * pool.length)];
}

function seeded(seed) {
    let s = seed >>> 0;
    return () => {
        s = (s * 1664525 + 1013904223) >>> 0;
        return s / 2 ** 32;
    };
}

async function select(page, id, value) {
    await page.select(`#${id}`, value);
}

// Plays `count` moves of the person's against the engine, by clicks, and
// checks every reply: legal, and what the board shows.
async function playGame(page, level, count, seed) {
    await select(page, "color", "w");
    await select(page, "level", level);
    await select(page, "time", "move1");
    await page.click("#new-game");
    await page.waitForFunction(() => window.tarnwick.game.moves.length === 0);
    const random = seeded(seed);
    let illegal = 0;
    let mismatched = 0;
    let played = 0;
    let books = 0;
    for (let i = 0; i < count; i++) {
        const before = await game(page);
        if (before.result) break;
        const chess = replay(before);
        const move = chooseMove(chess, random);
        await clickSquare(page, move.from);
        await clickSquare(page, move.to);
        if (move.promotion) {
            await page.waitForSelector(".promotion-dialog-button-group[data-piece='wq']", { timeout: 5000 });
            await page.click(".promotion-dialog-button-group[data-piece='wq']");
        }
        played++;
        // The engine's reply, unless the person's move ended the game.
        await page.waitForFunction(
            (n) => {
                const g = window.tarnwick.game;
                return g.moves.length >= n + 2 || g.result;
            },
            { timeout: 30000 },
            before.moves.length,
        );
        const after = await game(page);
        // The page refuses an illegal reply with a message, and the wait
        // above then runs out; the replies it took are checked again here.
        const message = await page.$eval("#message", (m) => m.textContent);
        if (message.includes("not a legal move")) illegal++;
        if (after.moves.length < before.moves.length + 2) break;
        try {
            replay(after);
        } catch {
            illegal++;
        }
        if (after.moves[after.moves.length - 1].book) books++;
        if (!(await boardShows(page, replay(after)))) {
            mismatched++;
            note(`      the board does not show the position after ${after.moves.map((m) => m.san).join(" ")}`);
        }
    }
    const final = await game(page);
    return { played, illegal, mismatched, books, moves: final.moves.map((m) => m.san), result: final.result };
}

// ---- The test --------------------------------------------------------------

const { server, url } = await startServer();
note(`site ${site} served at ${url}`);
let exitCode = 0;
try {
    // Time to the engine's first move, from opening the page: the stored game
    // has the engine to move (you play black), in a fresh profile (cold: every
    // file downloaded) and again after a reload (warm: from the cache).
    {
        const instance = await launch();
        const page = await instance.browser.newPage();
        await page.setViewport({ width: 1280, height: 860 });
        const downloaded = () => {
            const files = served.filter((r) => r.status === 200);
            const size = (p) => statSync(path.join(site, decodeURIComponent(p === "/" ? "/index.html" : p))).size;
            const total = files.reduce((sum, r) => sum + size(r.path), 0);
            const engine = files
                .filter((r) => r.path.startsWith("/engine/"))
                .map((r) => `${path.basename(r.path)} ${size(r.path)}`);
            const result = { requests: served.length, files: files.length, total, engine };
            served.length = 0;
            return result;
        };
        await page.evaluateOnNewDocument(() => {
            if (sessionStorage.getItem("seeded")) return;
            sessionStorage.setItem("seeded", "1");
            localStorage.setItem(
                "tarnwick.game.v1",
                JSON.stringify({
                    settings: { humanColor: "b", level: "800", time: "move1" },
                    startFen: "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                    moves: [],
                    scores: [null],
                    clocks: { w: 0, b: 0 },
                    result: null,
                    analysing: false,
                    orientation: "b",
                }),
            );
        });
        const firstMove = async (label) => {
            await page.waitForFunction(() => document.body.dataset.firstEngineMove, { timeout: 60000 });
            const ms = Number(await page.evaluate(() => document.body.dataset.firstEngineMove));
            const ready = await page.evaluate(() => Math.round(window.tarnwick.engine.readyAfter));
            note(`time  ${label}: engine's first move ${ms} ms after opening the page (engine ready after ${ready} ms in its worker)`);
            return ms;
        };
        await page.goto(url, { waitUntil: "load" });
        const coldMs = await firstMove("cold");
        const isolated = await page.evaluate(() => self.crossOriginIsolated);
        check(isolated, "the page is cross-origin isolated (the server's headers)");
        const cold = downloaded();
        note(
            `size  cold load: ${cold.files} files, ${cold.total} bytes in all (uncompressed); ` +
                `engine: ${cold.engine.sort().join(", ")}`,
        );
        // A reload restores the stored game, where the engine has moved:
        // the warm time is measured with a fresh game where it moves first.
        await page.evaluate(() => sessionStorage.removeItem("seeded"));
        await page.reload({ waitUntil: "load" });
        await firstMove("warm");
        const warm = downloaded();
        note(`size  warm load: ${warm.requests} requests, ${warm.files} files sent again (${warm.total} bytes), the rest answered "not modified"`);
        check(coldMs > 0, "the engine moved first in a fresh browser");
        await close(instance);
    }

    const instance = await launch();
    const page = await instance.browser.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error)));
    await page.setViewport({ width: 1280, height: 860 });
    await page.goto(url, { waitUntil: "load" });
    await waitReady(page);
    check(true, "the engine is ready");
    await page.screenshot({ path: path.join(output, "01-start.png") });

    // A game against level 800, then one at full strength.
    let books = 0;
    for (const [level, seed, shot] of [
        ["800", 7, "02-game-level-800.png"],
        ["full", 11, "03-game-full-strength.png"],
    ]) {
        const result = await playGame(page, level, 10, seed);
        check(
            result.played >= 10 || result.result,
            `level ${level}: ${result.played} moves played by clicks (${result.moves.length} half-moves, ${result.books} book replies${result.result ? ", " + result.result : ""})`,
        );
        check(result.illegal === 0, `level ${level}: every engine reply legal`);
        check(result.mismatched === 0, `level ${level}: the board shows every position`);
        note(`moves ${result.moves.join(" ")}`);
        note(`evals ${(await game(page)).scores.map((v) => (v === null || v === undefined ? "-" : v.toFixed(2))).join(" ")}`);
        books += result.books;
        await page.screenshot({ path: path.join(output, shot) });
    }
    check(books > 0, `the engine's book replies are marked (${books})`);
    check(
        (await page.$$eval("#moves .san.book", (e) => e.length)) === (await game(page)).moves.filter((m) => m.book).length,
        "the move list marks exactly the book moves",
    );
    // Three lines need three legal moves (the game may have ended in a mate,
    // or a check may leave fewer): back to a position that has them.
    for (let state = await game(page); state.moves.length > 0; state = await game(page)) {
        const chess = replay(state);
        if (!state.result && chess.moves().length >= 3) break;
        await page.click("#take-back");
        await page.waitForFunction((n) => window.tarnwick.game.moves.length < n, {}, state.moves.length);
    }

    // Analysis: three lines within 3 s; isready and stop reach the search.
    const beforeAnalysis = await game(page);
    const started = Date.now();
    await page.click("#analyse");
    await page.waitForFunction(() => document.querySelectorAll("#lines .line").length === 3, { timeout: 10000 });
    const linesAfter = Date.now() - started;
    check(linesAfter <= 3000, `analysis shows three lines after ${linesAfter} ms`);
    await new Promise((r) => setTimeout(r, 2000));
    const lines = await page.evaluate(() => [...document.querySelectorAll("#lines .line")].map((l) => l.innerText.replace(/\s+/g, " ")));
    for (const line of lines) note(`line  ${line}`);
    check(await page.evaluate(() => window.tarnwick.searching === "analysis"), "the analysis is still running");
    const readyAfter = await page.evaluate(
        () =>
            new Promise((resolve) => {
                const sent = performance.now();
                const engine = window.tarnwick.engine;
                const previous = engine.onLine;
                engine.onLine = (line) => {
                    if (line === "readyok") {
                        engine.onLine = previous;
                        resolve(performance.now() - sent);
                    }
                    previous(line);
                };
                engine.send("isready");
                setTimeout(() => resolve(-1), 3000);
            }),
    );
    check(readyAfter >= 0 && readyAfter < 1000, `isready answered mid-analysis after ${Math.round(readyAfter)} ms`);
    await page.screenshot({ path: path.join(output, "04-analysis.png") });
    const stopStarted = Date.now();
    await page.click("#analyse");
    await page.waitForFunction(() => window.tarnwick.searching === null, { timeout: 5000 });
    check(Date.now() - stopStarted < 2000, `stop ended the analysis after ${Date.now() - stopStarted} ms`);
    const afterAnalysis = await game(page);
    check(
        JSON.stringify(afterAnalysis.moves) === JSON.stringify(beforeAnalysis.moves),
        "the analysis left the game as it was",
    );

    // PGN out and back in.
    await page.click("details.card summary");
    await page.click("#export-pgn");
    const pgn = await page.$eval("#pgn", (t) => t.value);
    writeFileSync(path.join(output, "game.pgn"), pgn + "\n");
    const exported = (await game(page)).moves.map((m) => m.san);
    await page.click("#new-game");
    await page.waitForFunction(() => window.tarnwick.game.moves.length === 0);
    await page.$eval("#pgn", (t, text) => (t.value = text), pgn);
    await page.click("#import-pgn");
    await page.waitForFunction(() => window.tarnwick.game.moves.length > 0, { timeout: 5000 });
    const imported = (await game(page)).moves.map((m) => m.san);
    check(
        imported.length > 0 && JSON.stringify(imported) === JSON.stringify(exported),
        `PGN export then import gives the same game (${imported.length} half-moves)`,
    );

    // Bad input keeps the game.
    for (const [field, button, text, what] of [
        ["#fen", "#load-fen", "rnbqkbnr/pppppppp/8/8 w KQkq - 0 1", "FEN"],
        ["#pgn", "#import-pgn", "1. e4 e5 2. Ke3 Qxf7", "PGN"],
    ]) {
        await page.$eval(field, (t, value) => (t.value = value), text);
        await page.click(button);
        const message = await page.$eval("#message", (m) => m.textContent);
        const kept = (await game(page)).moves.map((m) => m.san);
        check(
            message.includes(`That ${what} could not be read`) && JSON.stringify(kept) === JSON.stringify(imported),
            `a bad ${what} is refused with a message and the game kept: "${message}"`,
        );
    }

    // A reload restores the game.
    await page.reload({ waitUntil: "load" });
    await waitReady(page);
    const reloaded = (await game(page)).moves.map((m) => m.san);
    check(JSON.stringify(reloaded) === JSON.stringify(imported), "a reload restores the game");
    check(await boardShows(page, replay(await game(page))), "the reloaded board shows the game's position");

    // An engine that dies is reported and can be restarted.
    await page.evaluate(() => window.tarnwick.engine.send("quit"));
    await page.waitForSelector("#restart-engine:not([hidden])", { timeout: 10000 });
    const deathMessage = await page.$eval("#message", (m) => m.textContent);
    check(deathMessage.includes("The engine stopped"), `a dead engine is reported: "${deathMessage}"`);
    await page.screenshot({ path: path.join(output, "05-engine-stopped.png") });
    // The button beside the message, which a person sees where they look.
    await page.click("#message button");
    await waitReady(page);
    check(await page.$eval("#restart-engine", (b) => b.hidden), "the engine restarts");

    // A phone-sized screen, analysing.
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.reload({ waitUntil: "load" });
    await waitReady(page);
    await page.click("#analyse");
    await page.waitForFunction(() => document.querySelectorAll("#lines .line").length === 3, { timeout: 10000 });
    await new Promise((r) => setTimeout(r, 1500));
    await page.screenshot({ path: path.join(output, "06-phone.png"), fullPage: true });
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    check(overflow <= 0, `nothing sticks out sideways on a phone-sized screen (${overflow} px)`);
    await page.click("#analyse");

    check(errors.length === 0, `no script errors on the page${errors.length ? ": " + errors.join("; ") : ""}`);

    // Served by a plain server, without the isolation headers, the page says
    // how to serve it instead of failing silently.
    const plain = spawn("python3", ["-m", "http.server", "--bind", "127.0.0.1", "--directory", site, "0"], {
        stdio: ["ignore", "pipe", "ignore"],
    });
    try {
        const plainUrl = await new Promise((resolve, reject) => {
            plain.stdout.on("data", (chunk) => {
                const found = String(chunk).match(/port (\d+)/);
                if (found) resolve(`http://127.0.0.1:${found[1]}/`);
            });
            plain.on("exit", () => reject(new Error("the plain server ended")));
        });
        await page.setViewport({ width: 1280, height: 860 });
        await page.goto(plainUrl, { waitUntil: "load" });
        await page.waitForFunction(() => window.tarnwick?.engine.state === "dead", { timeout: 10000 });
        const message = await page.$eval("#message", (m) => m.textContent);
        check(message.includes("cross-origin isolated"), `without the isolation headers the page says so: "${message}"`);
    } finally {
        plain.kill();
    }
    await close(instance);
} catch (error) {
    failures++;
    note("FAIL  " + (error?.stack ?? error));
} finally {
    server.kill();
}
note(failures === 0 ? "all browser checks passed" : `${failures} browser check(s) failed`);
note(`screenshots in ${output}`);
writeFileSync(path.join(output, "summary.txt"), summary.join("\n") + "\n");
process.exit(failures === 0 ? 0 : 1);
